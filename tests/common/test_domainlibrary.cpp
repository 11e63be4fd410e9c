#include "tests/support/data/dbhelpers.h"

#include <gtest/gtest.h>

// This program links the domain and data libraries alone and its main creates no application
// object: the tests beside this one (numbers, formats, periods, classification, BAS, postings,
// report criteria) run without Qt Gui or Widgets.
TEST(DomainLibrary, RunsWithoutAnApplicationAndWithoutTheGui)
{
    qm::test::expectNoApplicationAndNoGui();
}
