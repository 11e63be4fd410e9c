#pragma once

#include "platform/controls.h"
#include "platform/form.h"

class QMenu;

namespace qm {

// The indexes of the BAS form's control arrays, the numbers it was designed with.

// Command1: only Go is shown.
namespace BasButton {
enum Index : int { Go = 4 };
} // namespace BasButton

// g: G1 to G20 under their labels' numbers, then the boxes that are no G label.
namespace BasBox {
enum Index : int {
    W1 = 21,
    T1 = 22,
    TotalSales = 23,        // G1 again, under the details
    TotalAcquisitions = 24, // G12 again, under the details
};
} // namespace BasBox

// a: the summary's sums.
namespace BasSummary {
enum Index : int {
    GstOnSales = 0,     // 1A
    GstOnPurchases = 1, // 1B
    PaygInstalment = 2, // 5A
};
} // namespace BasSummary

// Label1: the switch between the details and the summary.
namespace BasLabel {
enum Index : int { ShowDetails = 7, GoToSummary = 8 };
} // namespace BasLabel

// The BAS form: picks a period of a financial year and a basis, works out the statement's
// labels from the payments and receipts, the PAYG instalment and the GST to pay or get back.
class bas : public Form
{
    Q_OBJECT
public:
    bas();

    SSPanel *sspanel100;
    ComboBox *basfor, *paymentson, *basyear;
    ControlArray<CommandButton> Command1; // BasButton
    CommandButton *Command4, *Command5, *Command6;
    PictureBox *Picture1;    // the details: G1 to G20, W1, T1 and the two totals
    ControlArray<TextBox> g; // G1 to G20 (g[7] is G7), then BasBox
    ControlArray<TextBox> a; // BasSummary
    TextBox *II;             // the instalment rate in per cent
    Label *gstpay, *gsttype;
    ControlArray<Label> Label1; // BasLabel
    QMenu *f1;
    MenuItem *mm, *fa, *fd, *mps, *ht, *ha, *en;

    void Command1_Click(int index);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Label1_MouseMove(int index);

protected:
    void Form_Load() override;

private:
    void buildLayout();
    void buildMenus();
};

} // namespace qm
