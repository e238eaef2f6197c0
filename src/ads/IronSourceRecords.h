#pragma once
// Stand-ins for the two records the IronSource network hands its listeners:
// an error and a reward placement. They answer with fixed texts whatever they
// were built with, as the inert adapter's handlers never read them.
#include <string>

namespace BrevikSDKSlim {

class IronSourceError {
 public:
  IronSourceError(int i_V1, std::string i_V2) : v1(i_V1), v2(std::move(i_V2)) {}

  std::string getErrorCode() const { return "100"; }
  std::string getDescription() const { return "Dummy Description"; }
  std::string getCode() const { return "100"; }

  int v1 = 0;
  std::string v2;
};

class IronSourcePlacement {
 public:
  IronSourcePlacement(std::string i_V1, std::string i_V2, int i_V3)
      : v1(std::move(i_V1)), v2(std::move(i_V2)), v3(i_V3) {}

  std::string getPlacementName() const { return "Dummy Placement"; }
  std::string getRewardName() const { return "Dummy Reward Name"; }

  std::string v1;  // placement name
  std::string v2;  // reward name
  int v3 = 0;      // amount
};

}  // namespace BrevikSDKSlim
