#include "platform/control.h"
#include "platform/datacontrol.h"
#include "platform/filelistbox.h"
#include "shell/menu2.h"
#include "shellbase/ci.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/testservices.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace qm::test {

namespace {
class OrganisationTest : public ScreenTest
{
protected:
    CI &open()
    {
        Forms::get<Menu2>().moi_Click();
        return Forms::get<CI>();
    }

    void saveImage(const QString &name, QColor colour, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path(name), "BMP"));
    }

    int fileRow(CI &screen, const QString &name)
    {
        for (int row = 0; row < screen.File1->ListCount(); ++row) {
            if (screen.File1->List(row) == name)
                return row;
        }
        return -1;
    }

    // What qm1.mdb holds: "rows of pic|bytes of the first".
    QString storedLogo()
    {
        return RawDatabase(path("qm1.mdb"))
            .rows("select count(*), ifnull((select length(pic) from pic limit 1), 0) from pic")
            .value(0)
            .replace(QStringLiteral("integer:"), QString());
    }
};
} // namespace

// Each box is kept in its own column of the file (read back by the stored letter, so that two
// column names swapped in the program fail) and shown again.
TEST_F(OrganisationTest, EditsAreKeptThroughMenuAndShownAgain)
{
    const struct
    {
        int box;
        const char *column;
        const char *typed;
    } boxes[] = {{0, "a", "O'Brien's \"Farm\" & Co"},
                 {1, "b", "1 O'Connell St"}, // the hidden box on the same column must not undo it
                 {2, "c", "Hobart"},
                 {4, "e", "7000"},
                 {5, "f", "03 6200 0000"},
                 {6, "g", "03 6200 0001"},
                 {7, "n", "12 345 678 901"},
                 {8, "i", "O'Brien"},
                 {9, "j", "1800 000 000"},
                 {10, "l", "30 days"},
                 {11, "o", "Couriers Please"},
                 {12, "k", "Thank you"}};
    CI &screen = open();
    EXPECT_FALSE(Forms::isLoaded<Menu2>());
    for (const auto &b : boxes)
        screen.Text1[b.box]->typeText(b.typed);
    screen.Combo1->typeText("Tas."); // not in the list: kept as typed
    screen.Command1_Click();
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_FALSE(Forms::isLoaded<CI>());
    QStringList stored, typed;
    for (const auto &b : boxes) {
        stored << row("qm1.mdb", QStringLiteral("select %1 from info").arg(QLatin1String(b.column)));
        typed << QString::fromUtf8(b.typed);
    }
    EXPECT_EQ(stored, typed);
    EXPECT_EQ(row("qm1.mdb", "select d from info"), "Tas.");

    CI &again = open();
    for (const auto &b : boxes)
        EXPECT_EQ(again.Text1[b.box]->Text(), b.typed) << b.box;
    EXPECT_EQ(again.Text1[OrganisationBox::AddressCopy]->Text(), "1 O'Connell St");
    EXPECT_EQ(again.Combo1->Text(), "Tas.");
}

TEST_F(OrganisationTest, AChosenBitmapIsStoredAndABrokenOneRefused)
{
    saveImage("logo.bmp", Qt::red, QSize(40, 30));
    saveImage("Second.BMP", Qt::blue, QSize(20, 10));
    QFile broken(path("broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    broken.close();

    CI &screen = open();
    EXPECT_EQ(screen.File1->ListCount(), 3);
    EXPECT_TRUE(screen.Picture1->Picture().isNull());
    screen.File1->setListIndex(fileRow(screen, "logo.bmp"));
    EXPECT_EQ(screen.Picture1->Picture().size(), QSize(40, 30));
    screen.Command1_Click(); // pic was empty: its new row keeps the first logo
    EXPECT_TRUE(storedLogo().startsWith("1|"));

    CI &again = open();
    EXPECT_EQ(again.Picture1->Picture().size(), QSize(40, 30));
    EXPECT_EQ(again.Picture1->Picture().toImage().pixelColor(5, 5), QColor(Qt::red));
    const QString before = storedLogo();
    again.File1->setListIndex(fileRow(again, "broken.bmp"));
    ASSERT_EQ(m_messages.log().size(), 1u);
    EXPECT_EQ(m_messages.log().front().text, "broken.bmp cannot be used as the logo: Invalid picture");
    EXPECT_EQ(again.Picture1->Picture().size(), QSize(40, 30));
    again.Command1_Click();
    EXPECT_EQ(storedLogo(), before);

    CI &third = open();
    third.File1->setListIndex(fileRow(third, "Second.BMP"));
    third.Command1_Click();
    EXPECT_TRUE(storedLogo().startsWith("1|")); // the one row is replaced, not added to
    EXPECT_EQ(open().Picture1->Picture().size(), QSize(20, 10));
}

// Nothing can be typed into boxes that could not be saved: the screen stays shut, and the menu
// stays up.
TEST_F(OrganisationTest, AMissingDatabaseIsNamedAndTheScreenDoesNotOpen)
{
    ASSERT_TRUE(QFile::remove(path("qm1.mdb")));
    Forms::get<Menu2>();
    runEvent(nullptr, [] { Forms::get<Menu2>().moi_Click(); });
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    EXPECT_EQ(messages(),
              QStringList{"qm1.mdb cannot be opened: there is no such file in the folder " + folder
                          + ". Copy your backup of qm1.mdb back into " + folder + " while QUILLMARK is closed."});
    EXPECT_FALSE(Forms::isLoaded<CI>());
    EXPECT_TRUE(Forms::isLoaded<Menu2>());
    EXPECT_FALSE(QFile::exists(path("qm1.mdb")));
}

} // namespace qm::test
