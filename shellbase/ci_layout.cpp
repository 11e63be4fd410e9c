/*
 * Builds the organisation screen: a raised panel holding a grid of captioned fields on the left
 * and a logo column on the right, with a file list, the picture and the Menu button. Each entry of
 * boxes pairs a Text1 index with its caption, and index -1 stands for the State combo. The
 * constructor binds the columns afterwards, so every box it names, including the hidden Text1(3),
 * must be created here.
 */
#include "platform/datacontrol.h"
#include "platform/filelistbox.h"
#include "shellbase/ci.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace qm {

void CI::buildLayout()
{
    setCaption(QStringLiteral("Organisation Information"));
    setOpensMaximised(true);
    auto *background = new QWidget(this);
    setCentralWidget(background);

    sspanel100 = new PictureBox(background);
    sspanel100->setFrameStyle(QFrame::Panel | QFrame::Raised);
    sspanel100->setLineWidth(2);
    // The size is in twips; CentreForm reads it in Form_Load.
    sspanel100->setWidth(11400);
    sspanel100->setHeight(7200);

    // The data controls sit on the panel but stay hidden, since they only carry the rows for the
    // bound boxes.
    info = new Data(sspanel100);
    pic = new Data(sspanel100);
    info->setVisible(false);
    pic->setVisible(false);

    // Text1(3) is a second, hidden box on the address column.
    const std::vector<std::pair<int, QString>> boxes = {{0, QStringLiteral("Name of Organisation")},
                                                        {1, QStringLiteral("Address")},
                                                        {2, QStringLiteral("Town/Suburb")},
                                                        {-1, QStringLiteral("State")},
                                                        {4, QStringLiteral("Postcode")},
                                                        {5, QStringLiteral("Phone")},
                                                        {6, QStringLiteral("Fax")},
                                                        {7, QStringLiteral("ABN #")},
                                                        {8, QStringLiteral("Cheques payable to (name)")},
                                                        {9, QStringLiteral("Invoice questions phone")},
                                                        {10, QStringLiteral("Standard terms")},
                                                        {11, QStringLiteral("Standard shipping company")},
                                                        {12, QStringLiteral("Special message on invoices")}};
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(6);
    int row = 0;
    // The grid row follows list order, not the box index: State lands in row 3, Postcode (index 4)
    // in row 4, and Special message (index 12) in row 12.
    for (const auto &[index, caption] : boxes) {
        auto *label = new Label(sspanel100, caption);
        label->setWordWrap(false);
        fields->addWidget(label, row, 0);
        if (index < 0) {
            Combo1 = new ComboBox(sspanel100);
            Combo1->setMinimumWidth(90);
            Combo1->setMaximumWidth(110);
            fields->addWidget(Combo1, row, 1, Qt::AlignLeft);
        } else {
            // Text1 is keyed by index, so Text1[index] matches the OrganisationBox value the
            // constructor binds.
            Text1.add(index, new TextBox(sspanel100));
            fields->addWidget(Text1[index], row, 1);
        }
        ++row;
    }
    // Added after the loop and never put in the grid, so it gets neither a label nor a place on
    // screen.
    Text1.add(3, new TextBox(sspanel100));
    Text1[OrganisationBox::AddressCopy]->setVisible(false);
    // The box column takes the spare width, so the boxes widen with the panel while the captions
    // keep their width.
    fields->setColumnStretch(1, 1);

    auto *logo = new QVBoxLayout;
    auto *logoLabel = new Label(sspanel100, QStringLiteral("Logo Bitmap"));
    logoLabel->setWordWrap(false);
    File1 = new FileListBox(sspanel100);
    File1->setMinimumWidth(180);
    Picture1 = new BoundPictureBox(sspanel100);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setFixedSize(200, 150);
    Command1 = new CommandButton(sspanel100, QStringLiteral("Menu"));
    logo->addWidget(logoLabel);
    // The file list takes the column's spare height, while the picture keeps its fixed 200 by 150
    // size.
    logo->addWidget(File1, 1);
    logo->addWidget(Picture1, 0, Qt::AlignHCenter);
    logo->addSpacing(12);
    logo->addWidget(Command1);

    auto *panel = new QGridLayout(sspanel100);
    panel->setContentsMargins(20, 16, 20, 16);
    panel->setHorizontalSpacing(24);
    panel->addLayout(fields, 0, 0);
    panel->addLayout(logo, 0, 1);
    // The fields column takes the panel's spare width; the logo column keeps its natural width.
    panel->setColumnStretch(0, 1);
}

} // namespace qm
