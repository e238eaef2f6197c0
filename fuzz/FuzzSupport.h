#pragma once
// What the fuzz targets share: the input as text with a bound on its size, and
// a quiet runtime on the shipped content with the game's types registered.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace Fuzz {

// The input as text, cut to `limit` bytes: outside files the game reads are
// small, and a bound keeps each run quick.
std::string_view Text(const std::uint8_t* data, std::size_t size, std::size_t limit);

// The input parsed as JSON, or nothing when it is not JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// Aborts, as a finding, when the content parse (the quick parse of plain JSON
// with the library's parse behind it) judges the text otherwise than the
// library's parse alone: another value, to the bit, or another message.
// ParseJson runs it on every input it is given.
void CheckContentParse(std::string_view text);

// A folder of this process's own, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();

// A fresh runtime on `contentDir` (default: the shipped content) with the
// game's types registered, its data folder in the scratch folder and its
// logger off, so a refused input is quiet. Each input gets its own, so one
// input's leftovers never shape the next run.
std::unique_ptr<Engine::Runtime> QuietRuntime(const std::filesystem::path& contentDir = SNUG_CONTENT_DIR);

// An input the code refused, as expected of most inputs. With SNUG_FUZZ_VERBOSE
// set in the environment the reason is printed, to see how far a seed gets.
void Refused(const std::exception& error);

}  // namespace Fuzz
