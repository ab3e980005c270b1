// The system as the programs' parts ask for it (SystemHost.h), carried out
// by Windows for the window of this process.
#pragma once
#include "toolkit/SystemHost.h"

namespace ui {

class WindowsSystem final : public SystemHost {
public:
    std::uint32_t TickCount() override;
    void ProcessMessages() override;
    void Wait(std::uint32_t milliseconds) override;
    bool FileExists(const std::string& path) override;
    std::optional<std::uint64_t> FileSize(const std::string& path) override;
    std::string ReadFile(const std::string& path) override;
    void WriteFile(const std::string& path, const std::string& bytes) override;
    std::optional<std::uint32_t> Attributes(const std::string& path) override;
    void SetAttributes(const std::string& path, std::uint32_t attributes) override;
    std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) override;
    std::uint32_t RemoveFile(const std::string& path) override;
    std::uint32_t StartProgram(const std::string& commandLine) override;
    bool ShowBox(const Box& box) override;
};

}  // namespace ui
