#pragma once

#include "platform/controls.h"
#include "platform/datacontrol.h"
#include "platform/form.h"

namespace qm {

class Data;
class FileListBox;

// The indexes of Text1 on the organisation screen, the numbers it was designed with.
namespace OrganisationBox {
enum Index : int {
    Name = 0,
    Address = 1,
    Suburb = 2,
    AddressCopy = 3, // hidden: a second box on the address column
    Postcode = 4,
    Phone = 5,
    Fax = 6,
    Abn = 7,
    ChequesPayableTo = 8,
    InvoicePhone = 9,
    Terms = 10,
    ShippingCompany = 11,
    SpecialMessage = 12,
};
} // namespace OrganisationBox

// The business's own details for the invoices (table info) and its logo (table pic).
class CI : public Form
{
    Q_OBJECT
public:
    CI();

    PictureBox *sspanel100;
    Data *info, *pic;
    ControlArray<TextBox> Text1; // OrganisationBox
    ComboBox *Combo1;
    FileListBox *File1;
    BoundPictureBox *Picture1; // the logo
    CommandButton *Command1;

    void File1_Click();
    void Command1_Click();
    void info_Validate(DataAction &action, bool &save);

protected:
    void Form_Load() override;

private:
    void buildLayout();
};

} // namespace qm
