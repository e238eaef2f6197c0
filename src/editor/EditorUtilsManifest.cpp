// The Android manifest operations of EditorUtils.
#include <string>
#include <utility>

#include "src/editor/AtomicFile.h"
#include "src/editor/EditorErrors.h"
#include "src/editor/EditorUtils.h"
#include "src/editor/ManifestDocument.h"
#include "src/editor/ProjectPaths.h"

namespace BrevikSDKSlim {
namespace {

// The first element the query selects whose android:name equals i_Name. The
// query is a constant; the caller's name is compared as text, so no quote or
// bracket in it can change what is selected.
pugi::xml_node FindNamed(const ManifestDocument& i_Doc, const char* i_Query, std::string_view i_Name) {
  for (const pugi::xpath_node& found : i_Doc.Xml().select_nodes(i_Query)) {
    const pugi::xml_node element = found.node();
    const pugi::xml_attribute name = i_Doc.FindAttribute(element, k_AndroidNamespace, "name");
    if (name && name.value() == i_Name) return element;
  }
  return {};
}

pugi::xml_node FindMetaData(const ManifestDocument& i_Doc, std::string_view i_Name) {
  return FindNamed(i_Doc, "descendant::meta-data", i_Name);
}

pugi::xml_node FirstApplication(const ManifestDocument& i_Doc, const std::string& i_Source) {
  const pugi::xml_node application = i_Doc.Xml().select_node("descendant::application").node();
  if (!application) throw EditorStepError("\"" + i_Source + "\" has no <application> element");
  return application;
}

// The prefix the manifest uses for the Android namespace at i_Element; when it
// declares none, the attribute brings its own declaration.
struct AndroidPrefix {
  std::string prefix;
  bool declare = false;
};

AndroidPrefix AndroidPrefixAt(const ManifestDocument& i_Doc, pugi::xml_node i_Element) {
  if (std::optional<std::string> bound = i_Doc.PrefixOf(i_Element, k_AndroidNamespace)) return {*bound, false};
  return {"android", true};
}

std::string Quoted(std::string_view i_Text) { return "\"" + std::string(i_Text) + "\""; }

}  // namespace

EditorUtils::EditorUtils(std::filesystem::path i_DataFolder) : m_DataFolder(std::move(i_DataFolder)) {}

std::filesystem::path EditorUtils::AndroidManifestPath() const {
  return m_DataFolder / std::filesystem::path(k_AndroidManifestPath);
}

std::string EditorUtils::FetchAndroidManifestData(std::string_view i_Name) const {
  const ManifestDocument doc = ManifestDocument::Load(AndroidManifestPath());
  const pugi::xml_node entry = FindMetaData(doc, i_Name);
  if (!entry) return "";
  return doc.FindAttribute(entry, k_AndroidNamespace, "value").value();
}

eManifestChange EditorUtils::SaveAndroidManifestData(std::string_view i_Value, std::string_view i_Name) const {
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  const pugi::xml_node entry = FindMetaData(doc, i_Name);
  if (!entry) throw EditorStepError("the manifest has no meta-data entry named " + Quoted(i_Name));
  const pugi::xml_attribute value = doc.FindAttribute(entry, k_AndroidNamespace, "value");
  if (!value)
    throw EditorStepError("the manifest's meta-data entry " + Quoted(i_Name) + " has no android:value attribute");
  if (value.value() == i_Value) return eManifestChange::AlreadySo;
  doc.SetAttributeValue(entry, value, i_Value);
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

bool EditorUtils::IsAttributionExists(std::string_view i_Text) const {
  const ManifestDocument doc = ManifestDocument::Load(AndroidManifestPath());
  for (const pugi::xpath_node& found : doc.Root().select_nodes("descendant::*"))
    for (pugi::xml_attribute attribute : found.node().attributes())
      if (std::string_view(attribute.value()).find(i_Text) != std::string_view::npos) return true;
  return false;
}

std::string EditorUtils::GetAndroidManifestPackageName() const {
  const ManifestDocument doc = ManifestDocument::Load(AndroidManifestPath());
  return doc.Root().attribute("package").value();
}

eManifestChange EditorUtils::UpdateAndroidManifestPackageName(std::string_view i_PackageName) const {
  if (i_PackageName.empty()) throw EditorInputError("a package name can't be empty");
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  const pugi::xml_node root = doc.Root();
  const pugi::xml_attribute package = root.attribute("package");
  if (!package) throw EditorStepError("the manifest's <" + std::string(root.name()) + "> has no package attribute");
  if (package.value() == i_PackageName) return eManifestChange::AlreadySo;
  doc.SetAttributeValue(root, package, i_PackageName);
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

eManifestChange EditorUtils::AddManifestNode(std::string_view i_Name, std::string_view i_Value) const {
  if (IsAttributionExists(i_Name)) return eManifestChange::AlreadySo;
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  const pugi::xml_node application = FirstApplication(doc, file.string());
  const AndroidPrefix android = AndroidPrefixAt(doc, application);
  const std::string& p = android.prefix;
  std::string markup = "<meta-data ";
  if (android.declare) markup += "xmlns:" + p + "=\"" + std::string(k_AndroidNamespace) + "\" ";
  markup += p + ":name=\"" + ManifestDocument::EscapeAttribute(i_Name, '"') + "\" " + p + ":value=\"" +
            ManifestDocument::EscapeAttribute(i_Value, '"') + "\" />";
  doc.AppendChildMarkup(application, markup);
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

eManifestChange EditorUtils::AddManifestAttributeNew(std::string_view i_AttributeName, std::string_view i_Value) const {
  if (!ManifestDocument::IsXmlName(i_AttributeName))
    throw EditorInputError(Quoted(i_AttributeName) + " is not an attribute name");
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  pugi::xml_node application = FirstApplication(doc, file.string());
  for (pugi::xml_attribute attribute : application.attributes())
    if (ManifestDocument::LocalName(attribute.name()).find(i_AttributeName) != std::string_view::npos)
      return eManifestChange::AlreadySo;
  const AndroidPrefix android = AndroidPrefixAt(doc, application);
  if (android.declare) {
    doc.AddAttribute(application, "xmlns:" + android.prefix, k_AndroidNamespace);
    application = FirstApplication(doc, file.string());  // the text was parsed again
  }
  doc.AddAttribute(application, android.prefix + ":" + std::string(i_AttributeName), i_Value);
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

eManifestChange EditorUtils::RemoveManifestAttributeNew() const {
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  bool removed = false;
  // Each removal parses the text again, so the search starts over each time.
  for (;;) {
    pugi::xml_node target;
    pugi::xml_attribute doomed;
    for (const pugi::xpath_node& found : doc.Xml().select_nodes("descendant::application")) {
      for (pugi::xml_attribute attribute : found.node().attributes()) {
        if (ManifestDocument::LocalName(attribute.name()).find(k_NetworkSecurityConfigAttribute) ==
            std::string_view::npos)
          continue;
        target = found.node();
        doomed = attribute;
        break;
      }
      if (doomed) break;
    }
    if (!doomed) break;
    doc.RemoveAttribute(target, doomed);
    removed = true;
  }
  if (!removed) return eManifestChange::AlreadySo;
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

eManifestChange EditorUtils::RemoveManifestAttribute(std::string_view i_Name) const {
  const std::filesystem::path file = AndroidManifestPath();
  ManifestDocument doc = ManifestDocument::Load(file);
  bool removed = false;
  // The meta-data entry is looked for after the activity is gone: the text
  // was parsed again, and an entry inside that activity went with it.
  if (const pugi::xml_node activity = FindNamed(doc, "descendant::activity", i_Name)) {
    doc.RemoveElement(activity);
    removed = true;
  }
  if (const pugi::xml_node entry = FindMetaData(doc, i_Name)) {
    doc.RemoveElement(entry);
    removed = true;
  }
  if (!removed) return eManifestChange::AlreadySo;
  WriteFileAtomically(file, doc.Text());
  return eManifestChange::Saved;
}

}  // namespace BrevikSDKSlim
