#pragma once
// What a run prints, one event a line: prose by default ("[  12.50s] placed
// Lamp"), or with --json one JSON object a line, for programs:
//   {"time":12.5,"frame":750,"kind":"placed","item":"Lamp"}
// and the summary as a last object of kind "summary". Every event has its
// simulated time and frame; the other keys are the event's own fields.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

class RunLog {
 public:
  enum class Format { Prose, Json };

  RunLog(std::ostream& out, Format format) : m_Out(out), m_Format(format) {}

  Format format() const { return m_Format; }
  // One event: its prose line, or its JSON object (time, frame, kind, fields).
  void Event(double time, std::int64_t frame, const std::string& kind, const nlohmann::json& fields,
             const std::string& prose);
  // A line of a service stand-in's log or the player's notices, in its own
  // words ("ad shown: rewarded (unit ...)", "placed Lamp"); the JSON form
  // takes its kind and fields from those words.
  void Said(double time, std::int64_t frame, const std::string& text);
  // The summary object (JSON only); the prose summary is the caller's.
  void Summary(double time, std::int64_t frame, const nlohmann::json& fields);

 private:
  std::ostream& m_Out;
  Format m_Format;
};
