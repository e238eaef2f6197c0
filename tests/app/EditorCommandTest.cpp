// `snug editor ...` end to end in-process: exit codes, messages, what is
// written, and the SDK key never shown in full.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The fixture copies a sample project into a temporary folder for each test, and Run parses a list
// of words as a command line, runs the chosen step and returns its code and both outputs. Tables
// of cases drive the manifest and file steps; the version steps are called one after another.
// Calls within a test share the project on disk, so a case often depends on what earlier ones
// wrote. ReadBytes compares files byte for byte, to show what a step wrote or left alone.
std::string ReadBytes(const fs::path& i_File) {
  std::ifstream in(i_File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Result {
  // No case expects -1, so a result that was never filled in cannot pass for a real exit code.
  int code = -1;
  std::string out;
  std::string err;
};

class EditorCommandTest : public ::testing::Test {
 protected:
  // Members are initialised in the order declared and each path is built from the one before, so
  // these three must keep their order.
  TempDir temp{"snug-editor-cli"};
  fs::path project = temp.path() / "project";
  fs::path manifest = project / "Assets/Plugins/Android/AndroidManifest.xml";

  void SetUp() override {
    fs::copy(fs::path(SNUG_TESTS_DIR) / "editor/fixtures/project", project, fs::copy_options::recursive);
  }

  // Parses the words as the runner's command line (with --project appended
  // when i_WithProject) and runs the chosen step; a parse error gives the
  // code CLI11 maps it to.
  Result Run(std::vector<std::string> i_Words, bool i_WithProject = true) {
    if (i_WithProject) {
      i_Words.push_back("--project");
      i_Words.push_back(project.string());
    }
    // A new parser for each call keeps flags such as --overwrite from carrying over to the next;
    // only the files on disk persist between calls.
    CLI::App app{"test"};
    app.require_subcommand(1);
    const auto editor = AddEditorCommand(app);
    std::vector<char*> argv{const_cast<char*>("snug")};
    // The pointers lead into the strings of i_Words, so --project must be appended before this
    // loop: a later push_back could move the strings and leave argv dangling.
    for (std::string& word : i_Words) argv.push_back(word.data());
    Result result;
    std::ostringstream out, err;
    try {
      app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
      // Asking for help also arrives here as a ParseError; exit turns it into code 0 and writes
      // the help to out.
      result.code = app.exit(e, out, err);
      result.out = out.str();
      result.err = err.str();
      return result;
    }
    EXPECT_TRUE(editor->Chosen());
    result.code = editor->Run(out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }
};

TEST_F(EditorCommandTest, ManifestSteps) {
  struct Case {
    std::vector<std::string> words;
    int code;
    const char* out;  // the whole standard output
  };
  // The cases run in order on one manifest: the first "package com.brevik.two" sets the name, and
  // the same words again find it already set. Adding and removing the network configuration twice
  // works the same way.
  const Case cases[] = {
      {{"editor", "manifest", "package"}, 0, "com.brevik.snug\n"},
      {{"editor", "manifest", "package", "com.brevik.two"}, 0, "package name set to com.brevik.two\n"},
      {{"editor", "manifest", "package", "com.brevik.two"}, 0, "package name is already com.brevik.two\n"},
      {{"editor", "manifest", "package", ""}, 2, ""},
      {{"editor", "manifest", "get", "brevik.single.quoted"}, 0, "one\n"},
      {{"editor", "manifest", "get", "no.such.entry"}, 1, ""},
      {{"editor", "manifest", "set", "brevik.single.quoted", "two"}, 0, "brevik.single.quoted set to two\n"},
      {{"editor", "manifest", "set", "no.such.entry", "two"}, 1, ""},
      {{"editor", "manifest", "set", "brevik.ads.config", "two"}, 1, ""},
      {{"editor", "manifest", "network-config", "add"}, 0, "network security configuration added\n"},
      {{"editor", "manifest", "network-config", "add"}, 0, "network security configuration is there already\n"},
      {{"editor", "manifest", "network-config", "remove"}, 0, "network security configuration removed\n"},
      {{"editor", "manifest", "network-config", "remove"}, 0, "there was no network security configuration\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    const std::string before = ReadBytes(manifest);
    const Result r = Run(c.words);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    if (c.code != 0) {
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the prefix.
      EXPECT_EQ(r.err.rfind("snug editor: ", 0), 0u) << r.err;
      EXPECT_EQ(ReadBytes(manifest), before) << "nothing written on a failed step";
    }
  }
}

TEST_F(EditorCommandTest, TheSdkKeyIsNeverShownInFull) {
  const std::string key = "k3yMaxSdkSecretValue0123456789abcdefABCDEF";
  const std::string newKey = "anotherSecretKeyValue42";
  const Result get = Run({"editor", "manifest", "get", "applovin.sdk.key"});
  const Result set = Run({"editor", "manifest", "set", "applovin.sdk.key", newKey});
  // Setting the key to the value it already holds has to succeed and hide the key as well.
  const Result again = Run({"editor", "manifest", "set", "applovin.sdk.key", newKey});
  for (const Result* r : {&get, &set, &again}) {
    EXPECT_EQ(r->code, 0) << r->err;
    for (const std::string& secret : {key, newKey}) {
      // The search is for the key without its first four characters, since the output may show
      // those; finding the rest would mean the whole key had leaked.
      EXPECT_EQ(r->out.find(secret.substr(4)), std::string::npos) << r->out;
      EXPECT_EQ(r->err.find(secret.substr(4)), std::string::npos) << r->err;
    }
  }
  EXPECT_EQ(get.out.rfind("k3yM", 0), 0u) << get.out;
  EXPECT_NE(ReadBytes(manifest).find(newKey), std::string::npos) << "the file holds the key itself";
}

TEST_F(EditorCommandTest, FileSteps) {
  const fs::path data = project / "Assets";
  struct Case {
    std::vector<std::string> words;
    int code;
    const char* out;
  };
  // Order matters here too: the first copy creates the three folders, the second is refused
  // because the files exist, and --overwrite copies all three files again but creates no folder.
  // Code 2 marks paths refused as such (empty, the root, outside Assets, or a folder into itself),
  // and code 1 a step that failed on the files it found.
  const Case cases[] = {
      {{"editor", "files", "copy", "Art", "Copy"}, 0, "copied 3 files, created 3 folders\n"},
      {{"editor", "files", "copy", "Art", "Copy"}, 1, ""},  // overwrite off
      {{"editor", "files", "copy", "Art", "Copy", "--overwrite"}, 0, "copied 3 files, created 0 folders\n"},
      {{"editor", "files", "copy", "Art/logo.png", "New/Deep/logo.png"}, 0, "copied 1 file\n"},
      {{"editor", "files", "copy", "Art/none.png", "New/none.png"}, 1, ""},
      {{"editor", "files", "copy", "Art", "Art/Rooms/Again"}, 2, ""},
      {{"editor", "files", "copy", "../Assets/Art", "Copy2"}, 2, ""},
      {{"editor", "files", "copy", "Art", "/../Art2"}, 2, ""},
      {{"editor", "files", "remove", "/Copy"}, 0, "removed /Copy\n"},
      {{"editor", "files", "remove", "/Copy"}, 1, ""},
      {{"editor", "files", "remove", ""}, 2, ""},
      {{"editor", "files", "remove", "/"}, 2, ""},
      {{"editor", "files", "remove", "../Assets"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[2] + " " + c.words[3]);
    const Result r = Run(c.words);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    if (c.code != 0) {
      EXPECT_FALSE(r.err.empty());
    }
  }
  EXPECT_TRUE(fs::exists(data / "New/Deep/logo.png"));
  EXPECT_FALSE(fs::exists(data / "New/none.png"));
  EXPECT_FALSE(fs::exists(data / "Art/Rooms/Again"));
  // From Assets, "/../Art2" would land here, beside the data folder, so nothing may have appeared.
  EXPECT_FALSE(fs::exists(project / "Art2"));
  EXPECT_TRUE(fs::exists(data / "Art/logo.png"));
}

TEST_F(EditorCommandTest, VersionSteps) {
  const fs::path records = project / "Assets/BrevikSDKSlim/Versions";
  Result r = Run({"editor", "versions", "status"});
  // Being out of sync is an answer and not a failure, so status still returns 0.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "SDK Sync Needed: MaxSdk | AppsFlyer | \ncolour: yellow (1, 0.921569, 0.0156863, 1)\n");

  r = Run({"editor", "versions", "update"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "updated 0 versions\n") << "no SDK is installed in the runner";

  r = Run({"editor", "versions", "sync"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadBytes(records / "ProjectVersions.json"), ReadBytes(records / "SDKVersions.json"));
  r = Run({"editor", "versions", "status"});
  EXPECT_EQ(r.out, "SDK versions in sync\ncolour: green (0, 1, 0, 1)\n");

  // A missing record counts as needing a sync and keeps code 0, whereas the unreadable one written
  // below is an error with code 1.
  fs::remove(records / "ProjectVersions.json");
  r = Run({"editor", "versions", "status"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("SDK Sync Needed: can't find versions json in project folder\ncolour: yellow", 0), 0u) << r.out;

  std::ofstream(records / "ProjectVersions.json") << "{ broken";
  r = Run({"editor", "versions", "status"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("ProjectVersions.json\" is not JSON"), std::string::npos) << r.err;

  // The record's path climbs out of the project, which is refused as bad usage with code 2.
  r = Run({"editor", "versions", "status", "--project-record", "../../outside.json"});
  EXPECT_EQ(r.code, 2) << r.err;
}

TEST_F(EditorCommandTest, UsageErrors) {
  // The words bring their own --project, naming a folder that doesn't exist, so Run is told not to
  // append the fixture's.
  EXPECT_EQ(Run({"editor", "manifest", "get", "k", "--project", (temp.path() / "none").string()}, false).code, 2);
  fs::remove_all(project / "Assets");
  EXPECT_EQ(Run({"editor", "manifest", "package"}).code, 2) << "no data folder";
  // Missing arguments are CLI11's usage errors, which the runner reports as bad usage.
  EXPECT_NE(Run({"editor", "manifest", "get"}).code, 0);
  // With false, --project is left out altogether, and the parser must refuse the command for want
  // of it.
  EXPECT_NE(Run({"editor", "manifest", "package"}, false).code, 0);
  EXPECT_NE(Run({"editor"}, false).code, 0);
  // Help must work without --project, although the step itself requires it.
  const Result help = Run({"editor", "files", "copy", "--help"}, false);
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--overwrite"), std::string::npos);
  EXPECT_NE(help.out.find("--project"), std::string::npos);
}

TEST_F(EditorCommandTest, AMissingManifestFailsTheStep) {
  fs::remove(manifest);
  const Result r = Run({"editor", "manifest", "network-config", "add"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("there is no file"), std::string::npos) << r.err;
  // The failed step must not leave a new manifest behind in place of the missing one.
  EXPECT_FALSE(fs::exists(manifest));
}

}  // namespace
