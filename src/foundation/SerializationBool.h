/*
 * Stateless shorthands for testing and flipping a bool and for turning it into a number, a text or
 * one of two given values.
 */
#pragma once
// Small boolean helpers.
#include <string>
#include <string_view>
#include <utility>

namespace BrevikSDKSlim {

class BoolExtensions {
 public:
  BoolExtensions() = delete;

  static bool IsTrue(bool item) { return item; }
  static bool IsNotFalse(bool item) { return item; }
  static bool IsFalse(bool item) { return !item; }
  static bool IsNotTrue(bool item) { return !item; }
  static bool Toggle(bool item) { return !item; }
  // Negates the variable itself.
  static void ToggleByRef(bool& item) { item = !item; }
  static int ToInt(bool item) { return item ? 1 : 0; }
  static std::string ToLowerString(bool item) { return item ? "true" : "false"; }
  static std::string ToYesNo(bool item) { return item ? "Yes" : "No"; }
  // Returns its own copy of the chosen text, so both views need to live only until the call
  // returns.
  static std::string ToString(bool item, std::string_view trueString, std::string_view falseString) {
    return std::string(item ? trueString : falseString);
  }
  template <class T>
  static T ToType(bool item, T trueValue, T falseValue) {
    // Both values are by-value parameters, so the chosen one can be moved out.
    return item ? std::move(trueValue) : std::move(falseValue);
  }
};

}  // namespace BrevikSDKSlim
