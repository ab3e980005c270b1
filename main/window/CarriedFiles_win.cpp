/*
 * Copies a resource of the running program into a file and turns a program file's version numbers
 * into text.
 */
#include "main/window/CarriedFiles_win.h"

#include <windows.h>

#include "main/window/VersionText.h"
#include "toolkit/Files_win.h"
#include "toolkit/Resource_win.h"

namespace velorin {

void SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType, const std::string& fileName)
{
    // The resource is looked up before the replacement begins, so an unknown name leaves an
    // existing file as it was.
    ui::ReplaceFileContents(fileName, ui::ResourceBytes(resourceName.c_str(), resourceType.c_str()));
}

std::string GetFileVersionString(const std::string& fileName)
{
    if (!ui::FileExists(fileName)) return std::string();
    const std::optional<ui::FileVersion> version = ui::FileVersionOf(fileName);
    return version ? FormatFileVersion(version->high, version->low) : std::string();
}

}  // namespace velorin
