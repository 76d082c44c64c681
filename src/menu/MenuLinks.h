#pragma once
// The menu's four link targets. They are settings, not rules: the scene sets them (and the
// automation may change them); these defaults are the game's placeholders until the real
// store pages exist. They are opened with Application::OpenLink, which takes only http and
// https links.
#include <string>

#include "platform/core/Inspector.h"

namespace fh {

struct MenuLinks {
  std::string storePage = "https://fuelhaul.example.org/store";            // this game's store page (rate us)
  std::string moreGames = "https://fuelhaul.example.org/games";            // the maker's page of games
  std::string cplink = "https://fuelhaul.example.org/games/cargo";         // another game's store page
  std::string cplinkVeldry = "https://fuelhaul.example.org/games/veldry";  // and one more

  void Inspect(Inspector& in) {
    in.Field("storePage", storePage);
    in.Field("moreGames", moreGames);
    in.Field("cplink", cplink);
    in.Field("cplinkVeldry", cplinkVeldry);
  }
};

}  // namespace fh
