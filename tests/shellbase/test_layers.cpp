// The program's folders include downward only, as docs/architecture.md lays the layers out: a
// folder includes its own headers and those of the layers below it, never one above.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

const QStringList Screens = {"contacts", "ledger", "bas", "reports", "invoicing"};

// What each folder may include besides itself.
std::map<QString, QStringList> allowedBelow()
{
    const QStringList base = {"data", "common", "report", "platform", "shellbase"};
    std::map<QString, QStringList> allowed{
        {"data", {}},
        {"db", {}},
        {"common", {"data"}},
        {"report", {"data"}},
        {"platform", {"data", "report"}},
        {"shellbase", {"data", "common", "report", "platform"}},
        {"shell", base + Screens},
        {"app", {"shell"}},
    };
    for (const QString &screen : Screens)
        allowed[screen] = base + Screens; // the screens open one another: one library
    return allowed;
}

} // namespace

TEST(Layers, FoldersIncludeOnlyTheLayersBelowThem)
{
    const QRegularExpression include(QStringLiteral("^#include \"([a-z]+)/"), QRegularExpression::MultilineOption);
    for (const auto &[folder, below] : allowedBelow()) {
        const QDir dir(QStringLiteral(QM_SOURCE_DIR "/") + folder);
        const QStringList files = dir.entryList({"*.cpp", "*.h"}, QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                EXPECT_TRUE(target == folder || below.contains(target))
                    << (folder + '/' + name + " includes " + target + '/').toStdString();
            }
        }
    }
}
