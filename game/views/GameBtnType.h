// The three HUD buttons, as GameBtnView::SetImgGrey names them.
#pragma once

enum class GameBtnType { Auto = 0, UpLv = 1, X10 = 2 };
