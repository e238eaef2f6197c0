// The mediation SDK key and other keys are shown only masked.
#include <gtest/gtest.h>

#include "src/editor/SecretText.h"

using namespace BrevikSDKSlim;

namespace {

TEST(SecretTextTest, KeysAreSecretsAndShowOnlyTheirStart) {
  EXPECT_TRUE(IsSecretMetaDataName("applovin.sdk.key"));
  EXPECT_TRUE(IsSecretMetaDataName("com.example.API_KEY"));
  EXPECT_FALSE(IsSecretMetaDataName("com.google.android.gms.ads.APPLICATION_ID"));

  const std::string key = "k3yMaxSdkSecretValue0123456789abcdefABCDEF";
  const std::string masked = MaskSecret(key);
  // Searches for everything after the first four characters in one piece; the next check wants
  // those four at the very start.
  EXPECT_EQ(masked.find(key.substr(4)), std::string::npos) << masked;
  EXPECT_EQ(masked.rfind("k3yM", 0), 0u);
  // Seven characters give seven asterisks, so a short key doesn't show even its beginning.
  EXPECT_EQ(MaskSecret("short12"), "*******") << "a short key gives nothing away";
  EXPECT_EQ(MaskSecret(""), "");
}

}  // namespace
