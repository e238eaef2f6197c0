#pragma once
// Values of the manifest that are secrets (the mediation SDK key and other
// keys) are never shown in full: tools print a masked form instead.
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

// Whether a meta-data entry's value is a secret: its name contains "key" in
// any case ("applovin.sdk.key", "com.example.API_KEY").
bool IsSecretMetaDataName(std::string_view i_Name);

// The first 4 characters followed by "…" and the length, or only stars for a
// value of 8 characters or fewer, so a short key gives nothing away:
//   MaskSecret("k3yMaxSdkSecretValue") == "k3yM… (20 characters, hidden)"
std::string MaskSecret(std::string_view i_Value);

}  // namespace BrevikSDKSlim
