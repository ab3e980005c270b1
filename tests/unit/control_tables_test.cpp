// The control tables of both windows: each row is one control, its captions
// are those the window sets, and the handlers it names are defined where it
// says. That every control of a running window has its row is checked end to
// end, where the windows exist.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/ControlIds.h"
#include "main/window/Language.h"
#include "tests/support/Files.h"
#include "updater/UpgradeControlIds.h"

namespace {

// A row of either window's table, seen the same way.
struct Row {
    int id;
    std::string name, french, english, job, handlers, handlerFile, formName;
};

template <class Entry, std::size_t N>
std::vector<Row> RowsOf(const Entry (&table)[N])
{
    std::vector<Row> rows;
    for (const Entry& e : table)
        rows.push_back({e.id, e.name, e.french, e.english, e.job, e.handlers, e.handlerFile, e.formName});
    return rows;
}

struct WindowTable {
    const char* title;
    const char* className;  // the class whose members the handlers are
    std::vector<Row> rows;
    std::string noCaption, noHandler, noFormName;
};

const WindowTable kVelorin{"Velorin",
                           "MainWindow",
                           RowsOf(velorin::ids::kControls),
                           velorin::ids::kNoCaption,
                           velorin::ids::kNoHandler,
                           velorin::ids::kNoFormName};
const WindowTable kUpgrade{"Upgrade",
                           "UpgradeWindow",
                           RowsOf(upgrade::ids::kControls),
                           upgrade::ids::kNoCaption,
                           upgrade::ids::kNoHandler,
                           upgrade::ids::kNoFormName};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

static_assert(velorin::ids::kNoWindow == upgrade::ids::kNoWindow);
constexpr int kNoWindow = velorin::ids::kNoWindow;

class ControlTable : public testing::TestWithParam<const WindowTable*> {};

TEST_P(ControlTable, EachRowIsOneControlUnderANewName)
{
    const WindowTable& table = *GetParam();
    std::set<int> ids;
    std::set<std::string> names, formNames;
    for (const Row& row : table.rows) {
        SCOPED_TRACE(row.name);
        if (row.id != kNoWindow) {
            EXPECT_TRUE(ids.insert(row.id).second) << "identifier used twice";
        }
        EXPECT_TRUE(names.insert(row.name).second) << "name used twice";
        // A control added since the original form has no original name.
        if (row.formName != table.noFormName) {
            EXPECT_TRUE(formNames.insert(row.formName).second) << "original name used twice";
        }
        EXPECT_NE(row.name, row.formName);
        EXPECT_FALSE(row.job.empty());
        // A control without caption has none in either language.
        EXPECT_EQ(row.french == table.noCaption, row.english == table.noCaption);
    }
}

TEST_P(ControlTable, HandlersAreDefinedInTheFileNamed)
{
    const WindowTable& table = *GetParam();
    for (const Row& row : table.rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.handlers == table.noHandler, row.handlerFile == table.noHandler);
        if (row.handlers == table.noHandler) continue;
        const std::string source = testsupport::ReadWholeFile(std::string(VELORIN_SOURCE_DIR) + "/" + row.handlerFile);
        ASSERT_FALSE(source.empty()) << row.handlerFile << " is missing";
        const std::vector<std::string> handlers = Words(row.handlers);
        EXPECT_FALSE(handlers.empty());
        for (const std::string& handler : handlers) {
            const std::string definition = std::string(table.className) + "::" + handler + "(";
            EXPECT_NE(source.find(definition), std::string::npos) << definition << " not in " << row.handlerFile;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlTable, testing::Values(&kVelorin, &kUpgrade),
                         [](const testing::TestParamInfo<const WindowTable*>& info) { return info.param->title; });

}  // namespace
