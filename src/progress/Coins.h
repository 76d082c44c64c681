#pragma once
// Coin grants made where no menu controller holds the balance (the gameplay scene): the stored
// balance is read at the moment of the grant, so coins stored since the level started are kept.
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

namespace fh::progress {

// Adds `coins` to the stored "TotalCashEarned" and returns the new balance.
inline float AddStoredCoins(float coins) {
  const float balance = Prefs::GetFloat(keys::TotalCashEarned) + coins;
  Prefs::SetFloat(keys::TotalCashEarned, balance);
  return balance;
}

}  // namespace fh::progress
