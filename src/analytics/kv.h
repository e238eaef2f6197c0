#pragma once
// One analytics parameter: a key and exactly one of a string, a 64-bit integer
// or a double (the flag of the value set is the only one set).
//
//   kv level{"Level", 12};        // a long
//   kv won{"Success", true};      // the string "True"
#include <cstdint>
#include <string>

namespace BrevikSDKSlim {

struct kv {
  std::string key;
  bool IsString = false;
  std::string valueString;
  bool IsLong = false;
  std::int64_t valueLong = 0;
  bool IsDouble = false;
  double valueDouble = 0;

  kv() = default;
  kv(std::string i_Key, int i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
  kv(std::string i_Key, std::int64_t i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
  kv(std::string i_Key, std::string i_Value) : key(std::move(i_Key)) { SetValueString(std::move(i_Value)); }
  kv(std::string i_Key, const char* i_Value) : kv(std::move(i_Key), std::string(i_Value != nullptr ? i_Value : "")) {}
  kv(std::string i_Key, bool i_Value) : key(std::move(i_Key)) { SetValueString(i_Value ? "True" : "False"); }
  kv(std::string i_Key, float i_Value) : key(std::move(i_Key)) { SetValueDouble(i_Value); }
  kv(std::string i_Key, double i_Value) : key(std::move(i_Key)) { SetValueDouble(i_Value); }

  void ClearValues() {
    valueString.clear();
    valueLong = 0;
    valueDouble = 0;
    IsString = IsLong = IsDouble = false;
  }
  void SetValueString(std::string i_Value) {
    ClearValues();
    valueString = std::move(i_Value);
    IsString = true;
  }
  void SetValueLong(std::int64_t i_Value) {
    ClearValues();
    valueLong = i_Value;
    IsLong = true;
  }
  void SetValueDouble(double i_Value) {
    ClearValues();
    valueDouble = i_Value;
    IsDouble = true;
  }
};

}  // namespace BrevikSDKSlim
