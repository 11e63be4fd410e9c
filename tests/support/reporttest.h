#pragma once

#include "platform/form.h"
#include "platform/reportcontrol.h"
#include "tests/support/testservices.h"

namespace qm::test {

// A form that holds a report control, as the reports and invoice forms do.
class ReportHost : public Form
{
public:
    ReportHost()
        : Form(QStringLiteral("ReportHost"))
    {
        Report1 = new CrystalReport(this);
    }
    CrystalReport *Report1;
};

// A program folder of its own (ScreenTest) with a report control to run its report files.
class ReportTest : public ScreenTest
{
protected:
    CrystalReport &report() { return *Forms::get<ReportHost>().Report1; }
    // The last run, as the services recorded it.
    const TestServices::ReportRecord &lastRun() const { return m_services->reports.back(); }
};

} // namespace qm::test
