#pragma once
// A clickable advertising picture: LinkClicked opens its AdLink (scene data).
#include <string>

#include "platform/core/Core.h"

namespace fh {

class GIFAdScript : public Component {
  FH_COMPONENT(GIFAdScript)

 public:
  static constexpr const char* kLinkClicked = "LinkClicked";
  std::string AdLink;

  GIFAdScript();
  void Inspect(Inspector& in) override;
  void LinkClicked();
};

}  // namespace fh
