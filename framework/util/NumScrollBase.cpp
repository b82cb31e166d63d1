#include "framework/util/NumScrollBase.h"

#include "framework/util/TweenExtension.h"

namespace Qorvin {

void NumScrollBase::StartUpdateProgress(int targetProgress, float allLife) {
  _seqSelf.Kill();
  _seqSelf = Engine::Sequence::Create();
  // The shown value follows the roll, so the next roll starts where this one got to.
  TweenExtension::NumberScroll(_seqSelf, _selfProgress, targetProgress, allLife, [this](int val) {
    _selfProgress = val;
    OnceScrollCallback(val);
  });
  _seqSelf.AppendCallback([this] {
    if (_scrollCompletedCallback) _scrollCompletedCallback();
  });
  _seqSelf.SetTarget(Self());
}

}  // namespace Qorvin
