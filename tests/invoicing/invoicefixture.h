#pragma once

#include "common/tables/contacts.h"
#include "common/tables/organisation.h"
#include "data/database.h"
#include "invoicing/inv.h"
#include "platform/dbcombo.h"
#include "shellbase/module1.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/testservices.h"

namespace qm::test {

// A program folder with the business's details, two clients (the second with apostrophes in
// every part of its name and address), and helpers to work the invoice form and read inv.
class InvoiceTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        run("qm.mdb",
            QStringLiteral(
                "insert into %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13) values "
                "('Acme Pty Ltd', '1 Main St', 'Ballarat', 'VIC', '3350', 'Australia', '', '', '', '', '', ''),"
                "('O''Brien''s Farm', '12 O''Connell Rd', 'Wagga Wagga', 'NSW', '2650', 'Australia', "
                "'O''Brien''s Shed', '3 Silo Lane', 'Uranquinty', 'ACT', '2652', 'AUSTRALIA')")
                .arg(Tables::Clients, ContactColumn::Organisation, ContactColumn::Address, ContactColumn::Suburb,
                     ContactColumn::State, ContactColumn::Postcode, ContactColumn::Country, ContactColumn::ShipTo,
                     ContactColumn::ShippingAddress, ContactColumn::ShippingSuburb, ContactColumn::ShippingState,
                     ContactColumn::ShippingPostcode, ContactColumn::ShippingCountry));
        run("qm1.mdb",
            QStringLiteral("update %1 set %2 = 'Quill & Sons', %3 = '12 High Street', %4 = 'Ballarat', %5 = 'VIC', "
                           "%6 = '3350', %7 = '03 5331 1234', %8 = '03 5331 9999', %9 = 'Quill Pty', %10 = '1800 111', "
                           "%11 = 'Thank you', %12 = '30 days', %13 = '12 345 678 901', %14 = 'Star Track'")
                .arg(Tables::Organisation, OrganisationColumn::OrganisationName, OrganisationColumn::Address,
                     OrganisationColumn::Suburb, OrganisationColumn::State, OrganisationColumn::Postcode,
                     OrganisationColumn::Phone, OrganisationColumn::Fax, OrganisationColumn::ChequesPayableTo,
                     OrganisationColumn::InvoicePhone, OrganisationColumn::SpecialMessage, OrganisationColumn::Terms,
                     OrganisationColumn::Abn, OrganisationColumn::ShippingCompany));
    }

    INV &form() { return Forms::get<INV>(); }

    // Picks the client of that name from the combo's list, as the user does.
    void chooseClient(const QString &name)
    {
        DBCombo *combo = form().DBCombo1;
        for (int row = 0; row < combo->ListCount(); ++row) {
            if (combo->ListText(row) == name) {
                combo->pickRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no client " << name.toStdString();
    }

    // The six cells of a line row joined by "|".
    QString line(int row)
    {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << form().l(row)[i]->Text();
        return cells.join('|');
    }

    // NETT | TAX @ 10% | OTHER TAX | TOTAL DUE
    QString totals()
    {
        INV &f = form();
        return QStringList{f.xsubtot->Text(), f.xgst->Text(), f.othertax->Text(), f.xtotal->Text()}.join('|');
    }

    // Every column of the invoice rows in key order, each as an SQL literal (NULL, 'text', 12.5):
    // Null, empty text and numbers told apart.
    QStringList stored(const QString &where = QStringLiteral("1"))
    {
        QStringList columns;
        for (const QString &name :
             rows("qm1.mdb", QStringLiteral("select name from pragma_table_info('%1')").arg(Tables::Invoices)))
            columns << QStringLiteral("quote(%1)").arg(name);
        return rows("qm1.mdb", QStringLiteral("select %1 from %2 where %3 order by %4")
                                   .arg(columns.join(", "), Tables::Invoices, where, InvoiceColumn::Key));
    }
};

} // namespace qm::test
