// The player record's file text written straight from its fields into a caller's buffer, which
// keeps its capacity from one save to the next: the same compact JSON as
// Engine::Json::ToJsonText(info) (members in declaration order), without a JSON tree or a new
// string per save. Any thread.
#pragma once

#include "game/core/PlayerInfo.h"

#include <string>

void WritePlayerInfoText(const PlayerInfo& info, std::string& out);
