/*
 * Builds the "editor" branch of the command line and runs the one step chosen there. The options
 * of all the leaves write into one shared request; the parse fills it, and the chosen leaf's
 * callback puts its step there too. Run then checks the project and data folders, calls the step
 * and turns what it throws into a result code. The order is therefore AddEditorCommand, the parse,
 * Chosen, and Run only if a step was chosen.
 */
#include "EditorCommand.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <system_error>

#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ProjectPaths.h"
#include "src/editor/SecretText.h"
#include "src/editor/VersionsDiffEditor.h"

namespace {

namespace fs = std::filesystem;
using namespace BrevikSDKSlim;

// Run's results. Bad usage is kept for EditorInputError; any other std::exception, such as a
// filesystem error, counts as a failed step.
constexpr int k_ExitDone = 0;
constexpr int k_ExitStepFailed = 1;
constexpr int k_ExitBadUsage = 2;

// What the command line asked for, filled while parsing.
struct EditorRequest {
  std::string project;
  // Serves as the package name, the meta-data key or the path to remove, depending on the leaf.
  std::string name;
  std::string value;
  std::string source;
  std::string dest;
  // Tells an empty NAME from a NAME left out, since `name` is empty in both cases.
  bool nameGiven = false;
  bool overwrite = false;
  std::string kitRecord = "BrevikSDKSlim/Versions/SDKVersions.json";
  std::string projectRecord = "BrevikSDKSlim/Versions/ProjectVersions.json";
  // Empty until a leaf's callback has run; Chosen tests nothing else.
  std::function<void(const fs::path& i_Data, std::ostream& i_Out)> step;
};

// Masking goes by the entry's name, not by the look of its value. It applies to printed text only:
// `set` writes the full value to the manifest and prints it through here.
std::string Shown(const std::string& i_Name, const std::string& i_Value) {
  return IsSecretMetaDataName(i_Name) ? MaskSecret(i_Value) : i_Value;
}

// A record path relative to the project folder, checked to be inside the data
// folder.
std::string RecordPath(const fs::path& i_Data, const std::string& i_Path) {
  // Two bases meet here: the option is relative to the data folder, the record's path to the
  // project folder. With the data folder DIR/Assets, "A/B.json" becomes "Assets/A/B.json".
  const fs::path resolved = ResolveInDataFolder(i_Data, i_Path);
  return resolved.lexically_relative(ProjectFolderOf(i_Data)).string();
}

// With i_LoadProject false the project's record stays unread but still gets its folder and path,
// because `sync` names that path in its output.
VersionsDiffEditor LoadRecords(const fs::path& i_Data, const EditorRequest& i_Request, bool i_LoadProject = true) {
  VersionsDiffEditor diff;
  diff.VersionsSDK.ProjectFolder = diff.VersionsProject.ProjectFolder = ProjectFolderOf(i_Data);
  diff.VersionsSDK.m_JsonFilePath = RecordPath(i_Data, i_Request.kitRecord);
  diff.VersionsProject.m_JsonFilePath = RecordPath(i_Data, i_Request.projectRecord);
  diff.VersionsSDK.LoadFromJson();
  // No project record yet is what the status reports, not a failure.
  if (i_LoadProject && fs::exists(diff.VersionsProject.JsonFile())) diff.VersionsProject.LoadFromJson();
  return diff;
}

// Holds the request the options write to. The callbacks keep `this` and the address of m_Request,
// so the object must stay where it was built: a copy would keep its own values while the parse
// filled the first one.
class EditorCommandImpl final : public EditorCommand {
 public:
  // Build runs in the constructor's body, when m_Request already has its defaults; the help text
  // takes the two record paths from there.
  explicit EditorCommandImpl(CLI::App& i_App) { Build(i_App); }

  bool Chosen() const override { return static_cast<bool>(m_Request.step); }

  int Run(std::ostream& i_Out, std::ostream& i_Err) const override {
    try {
      const fs::path project(m_Request.project);
      std::error_code ec;
      // The overload with an error code doesn't throw, so a path that can't be looked at ends in
      // the same bad-usage message as a missing one.
      if (!fs::is_directory(project, ec))
        throw EditorInputError("there is no project folder \"" + m_Request.project + "\"");
      const fs::path data = DataFolderOf(project);
      if (!fs::is_directory(data, ec))
        throw EditorInputError("the project \"" + m_Request.project + "\" has no data folder \"" + data.string() +
                               "\"");
      m_Request.step(data, i_Out);
      return k_ExitDone;
    } catch (const EditorInputError& e) {
      i_Err << "snug editor: " << e.what() << "\n";
      return k_ExitBadUsage;
    } catch (const std::exception& e) {
      i_Err << "snug editor: " << e.what() << "\n";
      return k_ExitStepFailed;
    }
  }

 private:
  using Step = std::function<void(const fs::path&, std::ostream&)>;

  // Each runnable subcommand is made here, which gives it the required --project and a callback
  // that only stores the step. The callback runs inside CLI11's parse; the work waits for Run,
  // which has the output streams and the checked data folder to pass on.
  CLI::App* Leaf(CLI::App* i_Parent, const std::string& i_Name, const std::string& i_Help, Step i_Step) {
    CLI::App* leaf = i_Parent->add_subcommand(i_Name, i_Help);
    leaf->add_option("--project", m_Request.project, "Project folder (its data folder is DIR/Assets)")
        ->required()
        ->type_name("DIR");
    leaf->callback([this, step = std::move(i_Step)] { m_Request.step = step; });
    return leaf;
  }

  void Build(CLI::App& i_App) {
    // The steps capture this reference, so they see what the parse writes after Build has
    // returned; a captured copy would hold the defaults for good.
    EditorRequest& r = m_Request;
    CLI::App* editor = i_App.add_subcommand("editor", "Project tools: Android manifest, project files, SDK versions");
    // Exactly one subcommand, here and in each group below: a bare `editor manifest` is a parse
    // error, and two steps can't be chosen together.
    editor->require_subcommand(1);

    CLI::App* manifest = editor->add_subcommand("manifest", "Read and edit Assets/Plugins/Android/AndroidManifest.xml");
    manifest->require_subcommand(1);
    CLI::App* package = Leaf(manifest, "package", "Print the package name, or set it to NAME",
                             [&r](const fs::path& data, std::ostream& out) {
                               const EditorUtils tools(data);
                               // nameGiven decides, not the text: without NAME the current package
                               // name is printed, with one it is set, and an empty one is bad
                               // usage.
                               if (r.nameGiven && r.name.empty())
                                 throw EditorInputError("a package name can't be empty");
                               if (!r.nameGiven) {
                                 out << tools.GetAndroidManifestPackageName() << "\n";
                                 return;
                               }
                               const bool saved =
                                   tools.UpdateAndroidManifestPackageName(r.name) == eManifestChange::Saved;
                               out << (saved ? "package name set to " : "package name is already ") << r.name << "\n";
                             });
    // `package ""` is refused, not read as a plain query.
    package->add_option("NAME", r.name, "The new package name")->each([&r](const std::string&) { r.nameGiven = true; });

    CLI::App* get =
        Leaf(manifest, "get", "Print a meta-data value by its android:name (keys are shown masked)",
             [&r](const fs::path& data, std::ostream& out) {
               const std::string value = EditorUtils(data).FetchAndroidManifestData(r.name);
               // An empty value counts as not found, so an entry whose android:value is empty ends
               // in this error instead of printing a blank line.
               if (value.empty())
                 throw EditorStepError("the manifest has no meta-data entry \"" + r.name + "\" with an android:value");
               out << Shown(r.name, value) << "\n";
             });
    get->add_option("KEY", r.name, "The entry's android:name")->required();

    CLI::App* set =
        Leaf(manifest, "set", "Set a meta-data entry's android:value", [&r](const fs::path& data, std::ostream& out) {
          // The value goes first and the name second, the reverse of KEY VALUE on the command
          // line. Both are strings, so a swap would compile unnoticed.
          const bool saved = EditorUtils(data).SaveAndroidManifestData(r.value, r.name) == eManifestChange::Saved;
          out << r.name << (saved ? " set to " : " is already ") << Shown(r.name, r.value) << "\n";
        });
    set->add_option("KEY", r.name, "The entry's android:name")->required();
    set->add_option("VALUE", r.value, "The new value")->required();

    CLI::App* network =
        manifest->add_subcommand("network-config", "Add or remove the application's network security configuration");
    network->require_subcommand(1);
    // Neither network step captures the request: the attribute is fixed, and the data folder comes
    // from Run.
    Leaf(network, "add", "Add android:networkSecurityConfig=\"@xml/network_security_config\"",
         [](const fs::path& data, std::ostream& out) {
           const bool saved =
               EditorUtils(data).AddManifestAttributeNew(k_NetworkSecurityConfigAttribute,
                                                         k_NetworkSecurityConfigValue) == eManifestChange::Saved;
           out << (saved ? "network security configuration added\n"
                         : "network security configuration is there already\n");
         });
    Leaf(
        network, "remove", "Remove the application's network security configuration",
        [](const fs::path& data, std::ostream& out) {
          // A result other than Saved isn't an error: the step ends normally with another sentence
          // and Run returns 0. `add`, `set` and `package` do the same.
          const bool saved = EditorUtils(data).RemoveManifestAttributeNew() == eManifestChange::Saved;
          out << (saved ? "network security configuration removed\n" : "there was no network security configuration\n");
        });

    CLI::App* files = editor->add_subcommand("files", "Remove and copy files and folders inside the data folder");
    files->require_subcommand(1);
    CLI::App* remove = Leaf(files, "remove", "Delete a file or a whole folder (PATH relative to the data folder)",
                            [&r](const fs::path& data, std::ostream& out) {
                              std::error_code error;
                              // The path goes in as typed, relative to the data folder, while
                              // `copy` resolves its paths first. A false result becomes an error
                              // that carries the reason left in `error`.
                              if (!EditorUtils(data).RemoveFileOrDirectoryRelativePath(r.name, &error))
                                throw EditorStepError("nothing removed at \"" + r.name + "\": " + error.message());
                              out << "removed " << r.name << "\n";
                            });
    remove->add_option("PATH", r.name, "File or folder inside the data folder")->required();

    CLI::App* copy = Leaf(files, "copy", "Copy a file or folder tree (paths relative to the data folder)",
                          [&r](const fs::path& data, std::ostream& out) {
                            // A named object, not a temporary as in other steps, because the
                            // counts printed below are read from it after the copy.
                            EditorUtils tools(data);
                            // Both ends are resolved before anything is copied, so a path refused
                            // here stops the step with nothing written.
                            const fs::path source = ResolveInDataFolder(data, r.source);
                            const fs::path dest = ResolveInDataFolder(data, r.dest);
                            std::error_code ec;
                            // A source that doesn't exist is no folder either: it falls through to
                            // CopyFile, whose false result leads to the error at the end.
                            if (fs::is_directory(source, ec)) {
                              tools.CopyFolder(source, dest, false, r.overwrite);
                              out << "copied " << tools.CopiedFiles << " files, created " << tools.CopiedFolders
                                  << " folders\n";
                            } else if (tools.CopyFile(source, dest, r.overwrite)) {
                              out << "copied 1 file\n";
                            } else {
                              throw EditorStepError("there is no file or folder \"" + r.source + "\"");
                            }
                          });
    copy->add_option("SRC", r.source, "Source file or folder")->required();
    copy->add_option("DST", r.dest, "Destination")->required();
    copy->add_flag("--overwrite", r.overwrite, "Replace existing files");

    CLI::App* versions = editor->add_subcommand("versions", "Compare and update the SDK version records");
    versions->require_subcommand(1);
    // The three versions leaves bind these options to the same two fields. An option left out
    // keeps the built-in path, which capture_default_str also shows in the help.
    const auto recordOptions = [&r](CLI::App* leaf) {
      leaf->add_option("--kit-record", r.kitRecord, "The kit's record, relative to the data folder")
          ->capture_default_str();
      leaf->add_option("--project-record", r.projectRecord, "The project's record, relative to the data folder")
          ->capture_default_str();
    };
    recordOptions(Leaf(versions, "status", "Print whether the project's record matches the kit's, and its colour",
                       [&r](const fs::path& data, std::ostream& out) {
                         const VersionsDiffEditor diff = LoadRecords(data, r);
                         // An empty status means the records match. A difference is an answer, not
                         // a failure: Run returns 0 either way, so a script has to read the text.
                         const std::string status = diff.VersionsDiffStatus();
                         const Engine::Color c = diff.GetDiffStatusColor();
                         out << (status.empty() ? std::string("SDK versions in sync") : status) << "\n"
                             << "colour: " << (diff.IsDiffExists() ? "yellow" : "green") << " (" << c.r << ", " << c.g
                             << ", " << c.b << ", " << c.a << ")\n";
                       }));
    recordOptions(Leaf(versions, "update", "Refresh the project's record from the installed SDKs and save it",
                       [&r](const fs::path& data, std::ostream& out) {
                         VersionsDiffEditor diff = LoadRecords(data, r);
                         // LoadRecords passes over a missing project record, which suits `status`;
                         // here it has to be refused, or the update would work on a record that
                         // was never loaded.
                         if (!fs::exists(diff.VersionsProject.JsonFile()))
                           throw EditorStepError("there is no project record \"" +
                                                 diff.VersionsProject.JsonFile().string() + "\"");
                         const int changed = diff.VersionsProject.UpdateVersions();
                         // With 0 changes nothing is saved, and the file on disk stays as it was.
                         if (changed > 0) diff.VersionsProject.SaveToJson();
                         out << "updated " << changed << " versions\n";
                       }));
    recordOptions(Leaf(
        versions, "sync", "Copy the kit's record over the project's", [&r](const fs::path& data, std::ostream& out) {
          // The kit's record is read first, so a broken one is never copied;
          // the project's is replaced whatever it holds.
          const VersionsDiffEditor diff = LoadRecords(data, r, false);
          // Whether the project's record exists isn't asked here, in contrast to `update`.
          diff.SyncJsonToProject(data);
          out << "copied " << diff.VersionsSDK.m_JsonFilePath << " to " << diff.VersionsProject.m_JsonFilePath << "\n";
        }));
  }

  // Nothing resets it between parses: nameGiven and the step keep what an earlier one set, so one
  // object serves one command line.
  EditorRequest m_Request;
};

}  // namespace

// The app's options and callbacks point into the returned object without owning it, so the caller
// must hold on to it through the parse as well as Run.
std::shared_ptr<const EditorCommand> AddEditorCommand(CLI::App& i_App) {
  return std::make_shared<EditorCommandImpl>(i_App);
}
