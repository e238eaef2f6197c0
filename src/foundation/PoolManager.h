#pragma once
// The pool manager: reusable scene objects by pool kind. Kinds and hand-out are
// filled in with the pools; the level-loaded return of every object is the hook
// the game loop calls.
#include "foundation/Singleton.h"

namespace BrevikSDKSlim {

enum class ePoolType { CoinUI = 0, Enenmy = 1 };

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager> {
 public:
  // Returns every handed-out object of every kind to its pool.
  virtual void OnCoreLoop_Reset() {}
};

class PoolManager : public PoolManagerBase {};

}  // namespace BrevikSDKSlim
