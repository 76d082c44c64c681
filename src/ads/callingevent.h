#pragma once
// A control or animation event that asks for an interstitial: CallFunction.
#include "platform/core/Core.h"

namespace fh {

class callingevent : public Component {
  FH_COMPONENT(callingevent)

 public:
  static constexpr const char* kCallFunction = "CallFunction";
  callingevent();
  void CallFunction();
};

}  // namespace fh
