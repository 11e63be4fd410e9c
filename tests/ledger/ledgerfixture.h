/*
 * Fills a program folder with contacts and invoices before each ledger test, and gives the tests
 * helpers that store transactions and invoices straight into the databases or type entries into a
 * ledger screen. SetUp writes the contacts to "qm.mdb" and the invoices to "qm1.mdb", so every
 * test starts from the same rows. The stored helpers skip the screens entirely, while enter and
 * retype go through typeText, so the screens' change handlers run.
 */
#pragma once

#include "common/tables/contacts.h"
#include "common/tables/invoices.h"
#include "common/tables/transactions.h"
#include "data/database.h"
#include "ledger/prc.h"
#include "ledger/rrc.h"
#include "platform/datacontrol.h"
#include "platform/dbcombo.h"
#include "platform/form.h"
#include "shellbase/module1.h"
#include "tests/support/data/dbhelpers.h"
#include "tests/support/testservices.h"

namespace qm::test {

// A program folder with two suppliers and two clients (the second of each with an
// apostrophe in its name) and a few invoices, and helpers to enter and read transactions.
class LedgerTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Each contact goes into both tables, so key 1 and key 2 name the same organisations as
        // supplier and as client.
        for (const QLatin1String table : {Tables::Suppliers, Tables::Clients}) {
            run("qm.mdb", QStringLiteral("insert into %1 (%2, %3) values ('Acme Pty', '11 222 333 444')")
                              .arg(table, ContactColumn::Organisation, ContactColumn::Abn));
            // The apostrophes are doubled because this is a literal inside SQL text.
            run("qm.mdb", QStringLiteral("insert into %1 (%2, %3) values ('O''Brien''s Farm', '55 666')")
                              .arg(table, ContactColumn::Organisation, ContactColumn::Abn));
        }
        // A12 shares A1's date, so anything ordered by date alone cannot tell those two apart.
        addInvoice("A1", 1000, "2001-03-05");
        addInvoice("A2", 1000, "2001-03-06");
        addInvoice("A12", 500, "2001-03-05");
    }

    // paid is written into the SQL as it is, unquoted, so it must be a number or an SQL
    // expression; the default "0" stores nothing paid.
    void addInvoice(const QString &number, double total, const QString &date, const QString &paid = "0")
    {
        run("qm1.mdb", QStringLiteral("insert into %1 (%2, %3, %4, %5) values (%6, '%7', %8, %9)")
                           .arg(Tables::Invoices, InvoiceColumn::Number, InvoiceColumn::Date, InvoiceColumn::Total,
                                InvoiceColumn::Paid)
                           .arg(quoted(number), date, QString::number(total), paid));
    }

    double paid(const QString &number)
    {
        const QString text = row("qm1.mdb", QStringLiteral("select %1 from %2 where %3 = %4")
                                                .arg(InvoiceColumn::Paid, Tables::Invoices, InvoiceColumn::Number)
                                                .arg(quoted(number)));
        // A text that does not parse as a number, such as an empty one, reads as 0.
        return text.toDouble();
    }

    // A stored transaction: date, party, total, rate and the amounts the calculator gives.
    void addRow(const QString &table, const QString &date, int party, double total, const QString &rate,
                const QString &invoice = {}, const QString &category = "Other")
    {
        // Only the rate "10" splits the total: 110 gives nett 110 / 1.1 = 100 and GST 110 - 100 =
        // 10, written with four decimals as 100.0000 and 10.0000. Any other rate stores all of the
        // total as nett and 0 as GST.
        const double nett = rate == "10" ? total / 1.1 : total;
        // Each arg fills the lowest-numbered placeholders still left. The first thirteen names
        // fill %1 to %13, then table and date fill %14 and %15, party fills both %16, and so on up
        // to %22. Adding a placeholder means renumbering those after it. The party name is always
        // the same literal, whatever party is given.
        run("qm.mdb",
            QStringLiteral("insert into %14 (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13) values "
                           "('%15', %16, %16, 'Acme Pty', %17, %18, %19, '%20', '%21', %22, 0, 'STD', 'Expense')")
                .arg(TransactionColumn::DatePaid, TransactionColumn::PartyKeyCopy, TransactionColumn::PartyKey,
                     TransactionColumn::PartyName, TransactionColumn::Nett, TransactionColumn::Gst,
                     TransactionColumn::Total, TransactionColumn::GstRate, TransactionColumn::Category,
                     TransactionColumn::InvoiceNumber, TransactionColumn::PersonalUse,
                     TransactionColumn::Classification, TransactionColumn::Type)
                .arg(table, date)
                .arg(party)
                .arg(nett, 0, 'f', 4)
                .arg(total - nett, 0, 'f', 4)
                .arg(total)
                .arg(rate, category, invoice.isEmpty() ? QStringLiteral("null") : quoted(invoice)));
    }

    // Types a complete entry into the current (new) row.
    static void enter(LedgerScreen &form, const QString &date, int partyRow, const QString &total,
                      const QString &rate = "10", const QString &category = {})
    {
        form.pay1[LedgerEntry::Date]->typeText(date);
        form.combo1->pickRow(partyRow);
        // Only the rate "10" picks entry 0; every other rate picks entry 1.
        form.Combo3->pick(rate == "10" ? 0 : 1);
        form.Text2[LedgerBox::Total]->typeText(total);
        if (!category.isEmpty())
            form.Combo2[LedgerList::Category]->typeText(category);
    }

    static void retype(TextBox *box, const QString &text)
    {
        // The text is cleared first because typeText adds to what is already there: typing "5"
        // after "110" gives 1105.
        box->setText(QString());
        box->typeText(text);
    }
};

} // namespace qm::test
