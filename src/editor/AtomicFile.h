#pragma once
// Whole-file reads and writes for the editor tools. A write goes to a
// temporary file in the destination's folder that is flushed and then renamed
// over the destination, so a failed write leaves the old file (or no file)
// exactly as it was, never a half-written one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

// Files the tools read are small text files; anything larger is refused.
inline constexpr std::size_t k_MaxEditorFileBytes = 16u * 1024u * 1024u;

// The file's bytes. Throws EditorStepError naming the file when it is missing,
// not a regular file, unreadable or larger than i_MaxBytes.
std::string ReadWholeFile(const std::filesystem::path& i_File, std::size_t i_MaxBytes = k_MaxEditorFileBytes);

// Replaces (or creates) the file with i_Bytes; its folder must exist. Throws
// EditorStepError when any step fails; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& i_File, std::string_view i_Bytes);

// Copies a regular file's bytes to i_Dest the same way (the destination's
// folder must exist). The copy carries the source's permissions.
void CopyFileAtomically(const std::filesystem::path& i_Source, const std::filesystem::path& i_Dest);

}  // namespace BrevikSDKSlim
