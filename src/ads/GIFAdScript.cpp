/*
 * Binds the LinkClicked operation by name and exposes AdLink to the inspector, so scene data
 * supplies the link.
 */
#include "ads/GIFAdScript.h"

#include "platform/core/Inspector.h"
#include "platform/system/Application.h"

namespace fh {

GIFAdScript::GIFAdScript() { Bind(kLinkClicked, [this] { LinkClicked(); }); }

void GIFAdScript::Inspect(Inspector& in) { in.Field("AdLink", AdLink); }

void GIFAdScript::LinkClicked() { Application::OpenLink(AdLink); }

}  // namespace fh
