/*
 * Wraps Qt widgets as controls: labels, text boxes, buttons, check boxes, combo and list boxes,
 * frames, picture boxes, panels and menu items. Each value-holding control keeps its own copy of
 * its value (m_text, m_value, the picture) as the one it reports. When code sets a value, the Qt
 * widget is updated under a QSignalBlocker and the change is raised with fire, so a handler's
 * error reaches the caller. Changes that start in Qt go through runEvent instead, which reports
 * errors in a message box. Bound controls call boundValueChanged on each change; this marks them
 * dirty unless their Data source is filling.
 */
#include "platform/controls.h"

#include "platform/datacontrol.h"
#include "platform/typedtext.h"

#include <QAction>
#include <QBuffer>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// Refuses typing past the box's length; text set by code never passes through it.
class LengthValidator : public QValidator
{
public:
    // Holds a pointer to the box's m_maxLength rather than a copy, so a later setMaxLength takes
    // effect without replacing the validator; a length of 0 or less means no limit.
    LengthValidator(QObject *parent, const int *maxLength)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }
    State validate(QString &input, int &) const override
    {
        // For example, with a length of 5, an edit that would leave "abcdef" is refused and the
        // line keeps its old text.
        return (*m_maxLength > 0 && input.size() > *m_maxLength) ? Invalid : Acceptable;
    }

private:
    const int *m_maxLength;
};

// The character a key press types, or 0.
int keyAsciiOf(QEvent *event)
{
    // Only key presses can type a character; any other event gives 0.
    if (event->type() != QEvent::KeyPress)
        return 0;
    const QString text = static_cast<QKeyEvent *>(event)->text();
    // Keys such as arrows or function keys carry empty text and so give 0, which is never passed
    // to a handler.
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

// Runs a control's KeyPress handler; true when the handler swallowed the key.
bool dispatchKeyPress(QWidget *source, const KeyHandler &handler, QEvent *event)
{
    if (!handler)
        return false;
    int keyAscii = keyAsciiOf(event);
    if (keyAscii == 0)
        return false;
    const int typed = keyAscii;
    // The lambda captures keyAscii by reference, so the handler can overwrite it in place.
    runEvent(source, [&] { handler(keyAscii); });
    // A handler that leaves 65 as 65 lets the key go on to the editor; any other value makes the
    // filter return true, which drops the key.
    return keyAscii != typed; // 0 swallows; another character is not retyped here
}

// Used for changes made by code: the handler is called directly, so an exception goes back to
// whoever set the value.
void fire(const Handler &handler)
{
    if (handler)
        handler();
}

// Used for events that start in Qt: runEvent shows any error in a message box and drops the event
// if the form is unloaded.
void raiseFromQt(QWidget *source, const Handler &handler)
{
    if (handler)
        runEvent(source, handler);
}
} // namespace

QPixmap LoadPicture(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    // An unreadable file is told apart from a missing one: a missing path throws NoSuchFile, and
    // an existing file that cannot be decoded throws InvalidPicture.
    if (image.isNull()) {
        if (!QFileInfo::exists(path))
            throw Error(ErrorCode::NoSuchFile);
        throw Error(ErrorCode::InvalidPicture);
    }
    return QPixmap::fromImage(image);
}

// ---- Label ----

Label::Label(QWidget *parent, const QString &caption)
    : QLabel(caption, parent)
{
    setWordWrap(true);
    // The relay keeps pointers to the handler members and reads them when each event arrives, so
    // handlers assigned after construction are still raised.
    raisePointerEvents({.click = &onClick, .doubleClick = &onDblClick, .mouseMove = &onMouseMove});
}

QWidget *Label::widget()
{
    return this;
}

QString Label::Caption() const
{
    return text();
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
}

// ---- TextBox ----

TextBox::TextBox(QWidget *parent, bool multiLine)
    : QWidget(parent)
{
    // With zero margins the single editor fills the whole box.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *editor = nullptr;
    if (multiLine) {
        m_multi = new QPlainTextEdit(this);
        // textChanged fires on every change, including setPlainText, but setText and typeText
        // block it; so only edits by the user reach userEdited.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { userEdited(takeTypedText(*m_multi)); });
        editor = m_multi;
    } else {
        m_line = new QLineEdit(this);
        // Only the single-line editor gets the length check; a multi-line box has no limit while
        // typing.
        m_line->setValidator(new LengthValidator(m_line, &m_maxLength));
        // textEdited fires only for user edits, never for QLineEdit::setText.
        connect(m_line, &QLineEdit::textEdited, this, [this] { userEdited(takeTypedText(*m_line)); });
        // The selection is tracked on each cursor move, so that userEdited can record the
        // selection as it stood before the edit.
        connect(m_line, &QLineEdit::cursorPositionChanged, this, [this] { keepSelection(); });
        connect(m_line, &QLineEdit::selectionChanged, this, [this] { keepSelection(); });
        editor = m_line;
    }
    layout->addWidget(editor);
    // The filter goes on the inner editor, because that widget receives the keys, clicks and focus
    // changes.
    editor->installEventFilter(this);
    // SetFocus and tab order reach the editor through the focus proxy.
    setFocusProxy(editor);
}

QWidget *TextBox::widget()
{
    return this;
}

QString TextBox::Text() const
{
    return m_text;
}

void TextBox::setText(const QString &text)
{
    // Setting the same text does nothing: no Change is raised and the previous text is kept.
    if (text == m_text)
        return;
    // The old text and selection are saved first, so PreviousText and the previous selection
    // describe the state just before this change.
    m_previous = m_text;
    m_previousSelStart = SelStart();
    m_previousSelLength = SelLength();
    m_text = text;
    if (m_line) {
        // The blocker stops textEdited from reaching userEdited, so this change is raised once,
        // here.
        const QSignalBlocker blocker(m_line);
        m_line->setText(text);
    } else {
        const QSignalBlocker blocker(m_multi);
        m_multi->setPlainText(text);
    }
    keepSelection();
    raiseChange();
}

QString TextBox::PreviousText() const
{
    return m_previous;
}

int TextBox::PreviousSelStart() const
{
    return m_previousSelStart;
}

int TextBox::PreviousSelLength() const
{
    return m_previousSelLength;
}

int TextBox::MaxLength() const
{
    return m_maxLength;
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = length;
}

bool TextBox::Locked() const
{
    // Exactly one of m_line and m_multi is created, so one of these two branches always applies.
    return m_line ? m_line->isReadOnly() : m_multi->isReadOnly();
}

void TextBox::setLocked(bool locked)
{
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_multi->setReadOnly(locked);
}

int TextBox::SelStart() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_multi->textCursor().selectionStart();
}

void TextBox::setSelStart(int position)
{
    // The position is clamped to the text: for "abc", 7 becomes 3 and -2 becomes 0.
    position = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (m_line) {
        m_line->setCursorPosition(position);
    } else {
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(position);
        m_multi->setTextCursor(cursor);
    }
}

int TextBox::SelLength() const
{
    if (m_line)
        return static_cast<int>(m_line->selectedText().size());
    return static_cast<int>(m_multi->textCursor().selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    if (m_line) {
        m_line->setSelection(start, length);
    } else {
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(start);
        // The end is clamped to the text: for "abc", start 1 with length 5 selects up to 3.
        cursor.setPosition(std::min(start + length, static_cast<int>(m_text.size())), QTextCursor::KeepAnchor);
        m_multi->setTextCursor(cursor);
    }
}

bool TextBox::isMultiLine() const
{
    return m_multi != nullptr;
}

int TextBox::Alignment() const
{
    // A multi-line box always reports left alignment.
    const Qt::Alignment alignment = m_line ? m_line->alignment() : Qt::AlignLeft;
    if (alignment & Qt::AlignRight)
        return RightJustify;
    return alignment & Qt::AlignHCenter ? Center : LeftJustify;
}

void TextBox::setAlignment(int alignment)
{
    // Only LeftJustify through Center are accepted; any other value throws, even for a multi-line
    // box.
    if (alignment < LeftJustify || alignment > Center)
        throw Error(ErrorCode::InvalidPropertyValue);
    // A multi-line box keeps its text left: its lines wrap from the left edge.
    if (!m_line)
        return;
    const Qt::Alignment horizontal = alignment == RightJustify ? Qt::AlignRight
                                     : alignment == Center     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    // Text in the line stays centred vertically whatever the horizontal choice.
    m_line->setAlignment(horizontal | Qt::AlignVCenter);
}

void TextBox::fitText(const QString &sample)
{
    // The sample is kept so that changeEvent can refit the box after a font or style change.
    m_fitSample = sample;
    applyFit();
}

bool TextBox::showsWhole(const QString &text) const
{
    // A multi-line box measures 0 pixels here, so it always counts as showing the whole text.
    return pixelsFor(text) <= width();
}

void TextBox::keepOneLineHigh()
{
    // Only the vertical policy is fixed; the horizontal policy stays as it was.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

int TextBox::pixelsFor(const QString &text) const
{
    if (!m_line)
        return 0; // a multi-line box wraps its text
    m_line->ensurePolished();
    const QStyle *style = m_line->style();
    // The frame of the line as its style draws it, and what lies inside it: the text
    // margins, two pixels either side of the text line, and the text with a pixel for the
    // cursor and one that right alignment moves it by.
    QStyleOptionFrame option;
    option.initFrom(m_line);
    // The width of 1000 is nominal: only the difference between it and the contents rectangle is
    // used. The height is kept at least 1, so the rectangle is never empty.
    option.rect = QRect(0, 0, 1000, std::max(m_line->height(), 1));
    option.lineWidth = m_line->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_line) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (m_line->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &option, m_line);
    const QMargins margins = m_line->textMargins();
    const int textWidth = int(std::ceil(QFontMetricsF(m_line->font()).horizontalAdvance(text))) + 2;
    // For example, a frame and padding of 4, no text margins, 2 * 2 = 4, and text of 49.3 pixels
    // (ceil 50, plus 2 = 52) give 4 + 0 + 4 + 52 = 60.
    return option.rect.width() - contents.width() + margins.left() + margins.right() + 2 * 2 + textWidth;
}

void TextBox::applyFit()
{
    // Without a sample, the box's width limits are left alone.
    if (m_fitSample.isEmpty())
        return;
    const int pixels = pixelsFor(m_fitSample);
    // The limits are only ever raised. The maximum goes up first, so the minimum never ends up
    // above it.
    if (maximumWidth() < pixels)
        setMaximumWidth(pixels);
    if (minimumWidth() < pixels)
        setMinimumWidth(pixels);
}

void TextBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Both a font change and a style change alter the measured width, so the fit is worked out
    // again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyFit();
}

Value TextBox::boundValue() const
{
    // An empty box gives a null value rather than an empty string.
    return m_text.isEmpty() ? Value() : Value(m_text);
}

void TextBox::fillBound(const Value &value)
{
    // Filling goes through setText, so onChange still fires; boundValueChanged leaves the box
    // clean because the source is filling.
    setText(value.toText());
}

void TextBox::typeText(const QString &text)
{
    // Typing by code acts like the user: a locked or disabled box ignores it.
    if (Locked() || !isEnabled())
        return;
    // Typing replaces the selection, or goes in at the cursor, as far as the length allows.
    const int start = std::clamp(SelStart(), 0, static_cast<int>(m_text.size()));
    // The selected count is cut to what lies after the start, so the replacement never runs past
    // the end.
    const int selected = std::min(SelLength(), static_cast<int>(m_text.size()) - start);
    QString inserted = typedText(text);
    if (m_maxLength > 0)
        inserted.truncate(std::max(0, m_maxLength - static_cast<int>(m_text.size()) + selected));
    QString typed = m_text;
    typed.replace(start, selected, inserted);
    if (m_line) {
        const QSignalBlocker blocker(m_line);
        m_line->setText(typed);
        m_line->setCursorPosition(start + static_cast<int>(inserted.size()));
    } else {
        const QSignalBlocker blocker(m_multi);
        m_multi->setPlainText(typed);
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(start + static_cast<int>(inserted.size()));
        m_multi->setTextCursor(cursor);
    }
    keepSelection();
    // Previous state and Change follow only a real change. For example, typing into a full box
    // with nothing selected inserts nothing and raises nothing.
    if (typed != m_text) {
        m_previous = m_text;
        // The previous selection recorded is the one that the typing replaced.
        m_previousSelStart = start;
        m_previousSelLength = selected;
        m_text = typed;
        raiseChange();
    }
}

void TextBox::userEdited(const QString &text)
{
    if (text == m_text)
        return;
    m_previous = m_text;
    // m_selStart and m_selLength still hold the selection from before the edit; keepSelection then
    // moves them to the selection after it.
    m_previousSelStart = m_selStart;
    m_previousSelLength = m_selLength;
    keepSelection();
    m_text = text;
    // The change came from Qt, so a handler's error is caught by runEvent and shown.
    runEvent(this, [this] { raiseChange(); });
}

void TextBox::keepSelection()
{
    m_selStart = SelStart();
    m_selLength = SelLength();
}

void TextBox::raiseChange()
{
    // The dirty flag is set before onChange runs, so a handler that calls setBoundDirty(false) has
    // the last word.
    boundValueChanged();
    fire(onChange);
}

bool TextBox::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    // Returning true drops the key before the editor sees it.
    case QEvent::KeyPress: return dispatchKeyPress(this, onKeyPress, event);
    // Clicks and focus changes return false, so the editor still handles them as usual.
    case QEvent::MouseButtonPress: raiseFromQt(this, onClick); return false;
    case QEvent::MouseButtonDblClick: raiseFromQt(this, onDblClick); return false;
    case QEvent::FocusIn: raiseFromQt(this, onGotFocus); return false;
    case QEvent::FocusOut: raiseFromQt(this, onLostFocus); return false;
    default: return false;
    }
}

// ---- CommandButton ----

CommandButton::CommandButton(QWidget *parent, const QString &caption)
    : QPushButton(caption, parent)
{
    // Without this, the button could become a dialog's default button when it takes focus.
    setAutoDefault(false);
    // Click comes from clicked, which Qt also emits when the button is pressed from the keyboard;
    // the relay carries only pointer moves.
    connect(this, &QPushButton::clicked, this, [this] { raiseFromQt(this, onClick); });
    raisePointerEvents({.mouseMove = &onMouseMove});
}

QWidget *CommandButton::widget()
{
    return this;
}

QString CommandButton::Caption() const
{
    return text();
}

void CommandButton::setCaption(const QString &caption)
{
    setText(caption);
}

// ---- CheckBox ----

CheckBox::CheckBox(QWidget *parent, const QString &caption)
    : QCheckBox(caption, parent)
{
    // clicked is emitted only for user toggles, never for setCheckState, so setValue does not pass
    // through here.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        runEvent(this, [this, checked] {
            const int before = m_value;
            m_value = checked ? 1 : 0;
            // The box is marked dirty only when the value really changes, but onClick fires on
            // every click.
            if (m_value != before)
                boundValueChanged();
            fire(onClick);
        });
    });
}

QWidget *CheckBox::widget()
{
    return this;
}

QString CheckBox::Caption() const
{
    return text();
}

void CheckBox::setCaption(const QString &caption)
{
    setText(caption);
}

int CheckBox::Value() const
{
    return m_value;
}

void CheckBox::setValue(int value)
{
    // Setting the current value raises nothing.
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(this);
        // 0 is unchecked and 1 checked; any other value, such as 2, shows the box as partly
        // checked.
        setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
    boundValueChanged();
    // A value set by code raises Click, just as a user click does.
    fire(onClick);
}

qm::Value CheckBox::boundValue() const
{
    // Only a value of 1 stores as 1; the partly checked value 2 stores as 0.
    return qm::Value(m_value == 1 ? 1 : 0);
}

void CheckBox::fillBound(const qm::Value &value)
{
    // A null value, "0" or empty text gives 0; any other text, such as "-1", gives 1.
    setValue(!value.isNull() && value.toText() != QLatin1String("0") && !value.toText().isEmpty() ? 1 : 0);
}

// ---- ComboBox ----

ComboBox::ComboBox(QWidget *parent, Style style)
    : ComboBase(parent, style)
{
    // Mouse tracking makes moves with no button held arrive, so eventFilter can raise onMouseMove.
    setMouseTracking(true);
    // activated fires only when the user chooses an item. A locked combo ignores the choice;
    // otherwise the item's text is shown, then Click is raised.
    connect(this, &QComboBox::activated, this, [this](int index) {
        runEvent(this, [this, index] {
            if (m_locked)
                return;
            showText(itemText(index));
            fire(onClick);
        });
    });
    // Only editable styles have a line edit; a plain list has none.
    if (lineEdit()) {
        lineEdit()->installEventFilter(this);
        // Typing into the line edit raises Change but not Click, and setting the same text raises
        // nothing.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            const QString text = takeTypedText(*lineEdit());
            if (text == m_text)
                return;
            m_text = text;
            runEvent(this, [this] { raiseChange(); });
        });
    }
    // The combo's own events supply moves and double-clicks, and its keys too when there is no
    // line edit.
    installEventFilter(this);
}

QWidget *ComboBox::widget()
{
    return this;
}

QString ComboBox::Text() const
{
    return m_text;
}

void ComboBox::setText(const QString &text)
{
    // A DropdownList accepts only empty text or text matching an item regardless of case; any
    // other text throws ReadOnlyProperty.
    if (m_style == DropdownList && !text.isEmpty() && findText(text, Qt::MatchFixedString) < 0)
        throw Error(ErrorCode::ReadOnlyProperty);
    showText(text);
}

void ComboBox::showText(const QString &text)
{
    const QString before = m_text;
    {
        const QSignalBlocker blocker(this);
        // The index needs an exact match. For example, "ab" passes setText when the list has "AB",
        // but shows with no item selected (index -1).
        const int index = findText(text, Qt::MatchExactly);
        setCurrentIndex(index);
        if (lineEdit())
            lineEdit()->setText(text);
    }
    m_text = text;
    // Change is raised only if the shown text actually differs.
    if (m_text != before)
        raiseChange();
}

void ComboBox::AddItem(const QString &item)
{
    const QSignalBlocker blocker(this);
    addItem(item);
    // Only a new item can change which item matches the shown text (Qt also selects the
    // first item of a list by itself).
    if (currentIndex() >= 0 && itemText(currentIndex()) != m_text)
        setCurrentIndex(-1);
    // For example, with "A12" shown and no item matching it, adding "A12" makes that new item
    // current.
    if (currentIndex() < 0 && item == m_text && !m_text.isEmpty())
        setCurrentIndex(count() - 1);
    // The line edit is put back to the shown text in case Qt's index change replaced it.
    if (lineEdit() && lineEdit()->text() != m_text)
        lineEdit()->setText(m_text);
}

void ComboBox::AddItems(const QStringList &items)
{
    const QSignalBlocker blocker(this);
    addItems(items);
    // The match is looked up once after all items are added. Empty text keeps nothing selected.
    if (currentIndex() < 0 || itemText(currentIndex()) != m_text)
        setCurrentIndex(m_text.isEmpty() ? -1 : findText(m_text, Qt::MatchExactly));
    if (lineEdit() && lineEdit()->text() != m_text)
        lineEdit()->setText(m_text);
}

void ComboBox::RemoveItem(int index)
{
    // An index outside the list throws rather than being ignored.
    if (index < 0 || index >= count())
        throw Error(ErrorCode::InvalidProcedureCall);
    const QSignalBlocker blocker(this);
    removeItem(index);
    // Removing the current item can change the line edit, so the shown text is restored.
    if (lineEdit())
        lineEdit()->setText(m_text);
}

void ComboBox::Clear()
{
    const QSignalBlocker blocker(this);
    clear();
    // A DropdownList loses its text on Clear without raising Change; an editable combo keeps what
    // is typed.
    if (m_style == DropdownList)
        m_text.clear();
    else if (lineEdit())
        lineEdit()->setText(m_text);
}

int ComboBox::ListCount() const
{
    return count();
}

QString ComboBox::List(int index) const
{
    return itemText(index);
}

int ComboBox::ListIndex() const
{
    // The index is -1 unless the current item's text equals the shown text.
    return currentIndex() >= 0 && itemText(currentIndex()) == m_text ? currentIndex() : -1;
}

void ComboBox::setListIndex(int index)
{
    // -1 is accepted and shows empty text; Click follows even when the text does not change.
    if (index < -1 || index >= count())
        throw Error(ErrorCode::InvalidPropertyValue);
    showText(index < 0 ? QString() : itemText(index));
    fire(onClick);
}

long ComboBox::ItemData(int index) const
{
    // An item with no data reads as 0.
    return itemData(index).toLongLong();
}

void ComboBox::setItemData(int index, long value)
{
    QComboBox::setItemData(index, QVariant::fromValue<qlonglong>(value));
}

Value ComboBox::boundValue() const
{
    return m_text.isEmpty() ? Value() : Value(m_text);
}

void ComboBox::fillBound(const Value &value)
{
    showText(value.toText());
}

void ComboBox::pick(int index)
{
    // A choice made by code on a locked combo, or with an index out of range, is ignored without
    // error.
    if (m_locked || index < 0 || index >= count())
        return;
    showText(itemText(index));
    fire(onClick);
}

void ComboBox::typeText(const QString &text)
{
    if (m_locked || m_style != DropdownCombo)
        return;
    // Typing always appends at the end, whatever the cursor: with "AB" shown, typing "C" gives
    // "ABC".
    const QString typed = m_text + typedText(text);
    {
        const QSignalBlocker blocker(this);
        lineEdit()->setText(typed);
    }
    m_text = typed;
    raiseChange();
}

void ComboBox::raiseChange()
{
    boundValueChanged();
    fire(onChange);
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A key is taken from the line edit when there is one, and from the combo only when there is
    // none. Both filters are installed, so this keeps a key from being raised twice.
    if (event->type() == QEvent::KeyPress && (watched == lineEdit() || (watched == this && !lineEdit())))
        return dispatchKeyPress(this, onKeyPress, event);
    if (event->type() == QEvent::MouseMove)
        raiseFromQt(this, onMouseMove);
    if (event->type() == QEvent::MouseButtonDblClick)
        raiseFromQt(this, onDblClick);
    // The combo always handles its own events as well.
    return false;
}

// ---- ListBox ----

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    // Click and DblClick fire only on items, not on empty space in the list.
    connect(this, &QListWidget::itemClicked, this, [this] { raiseFromQt(this, onClick); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { raiseFromQt(this, onDblClick); });
}

QWidget *ListBox::widget()
{
    return this;
}

void ListBox::AddItem(const QString &item)
{
    addItem(item);
}

void ListBox::RemoveItem(int index)
{
    // takeItem gives nullptr for an index out of range, and deleting nullptr does nothing.
    delete takeItem(index);
}

void ListBox::Clear()
{
    clear();
}

int ListBox::ListCount() const
{
    return count();
}

QString ListBox::List(int index) const
{
    const QListWidgetItem *it = item(index);
    // An index out of range gives empty text.
    return it ? it->text() : QString();
}

int ListBox::ListIndex() const
{
    return currentRow();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw Error(ErrorCode::InvalidPropertyValue);
    // Choosing the row already current raises no Click.
    if (index == currentRow())
        return;
    setCurrentRow(index);
    fire(onClick);
}

QString ListBox::Text() const
{
    return List(currentRow());
}

long ListBox::ItemData(int index) const
{
    const QListWidgetItem *it = item(index);
    // An item out of range reads as 0, and setting data on one does nothing.
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void ListBox::setItemData(int index, long value)
{
    if (QListWidgetItem *it = item(index))
        it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
}

// ---- Frame ----

Frame::Frame(QWidget *parent, const QString &caption)
    : QGroupBox(caption, parent)
{
}

QWidget *Frame::widget()
{
    return this;
}

QString Frame::Caption() const
{
    return title();
}

void Frame::setCaption(const QString &caption)
{
    setTitle(caption);
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    // A picture box raises only Click and MouseMove from the pointer.
    raisePointerEvents({.click = &onClick, .mouseMove = &onMouseMove});
}

QWidget *PictureBox::widget()
{
    return this;
}

QPixmap PictureBox::Picture() const
{
    return m_picture;
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter painter(this);
        // The picture is drawn at its own size from the top-left corner, on top of the frame.
        painter.drawPixmap(0, 0, m_picture);
    }
}

// ---- Image ----

BoundPictureBox::BoundPictureBox(QWidget *parent)
    : PictureBox(parent)
{
}

void BoundPictureBox::setPicture(const QPixmap &picture)
{
    PictureBox::setPicture(picture);
    // Setting a picture marks the bound box dirty unless its source is filling.
    boundValueChanged();
}

Value BoundPictureBox::boundValue() const
{
    // With no picture, a null value is stored.
    if (Picture().isNull())
        return Value();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is always stored as BMP bytes, whatever format it was loaded from.
    Picture().save(&buffer, "BMP");
    return Value::blob(bytes);
}

void BoundPictureBox::fillBound(const Value &value)
{
    QPixmap picture;
    // A null value leaves the picture empty, and data that cannot be decoded does too.
    if (!value.isNull())
        picture.loadFromData(value.toBlob());
    // The base setter is used so that the box is marked dirty once, on the next line.
    PictureBox::setPicture(picture);
    boundValueChanged();
}

Image::Image(QWidget *parent)
    : QLabel(parent)
{
    raisePointerEvents({.click = &onClick, .mouseMove = &onMouseMove});
}

QWidget *Image::widget()
{
    return this;
}

QPixmap Image::Picture() const
{
    return m_picture;
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // The pixmap is both kept and shown; Stretch only decides whether the label scales it.
    setPixmap(picture);
}

bool Image::Stretch() const
{
    return hasScaledContents();
}

void Image::setStretch(bool stretch)
{
    setScaledContents(stretch);
}

// ---- SSPanel ----

SSPanel::SSPanel(QWidget *parent, const QString &caption)
    : QFrame(parent)
    , m_caption(caption)
{
    // The panel is drawn raised, with a 2-pixel line.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    raisePointerEvents({.click = &onClick, .mouseMove = &onMouseMove});
}

QWidget *SSPanel::widget()
{
    return this;
}

QString SSPanel::Caption() const
{
    return m_caption;
}

void SSPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void SSPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_caption.isEmpty()) {
        QPainter painter(this);
        // The caption is centred and wrapped within the contents rectangle, over the frame.
        painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }
}

// ---- MenuItem ----

MenuItem::MenuItem(const QString &caption, QWidget *owner)
    : QObject(owner)
    , m_action(new QAction(caption, owner))
    , m_owner(owner)
{
    // The action belongs to the owner widget. A trigger runs through runEvent with the owner as
    // source, so it is dropped once the owner's form is unloaded.
    connect(m_action, &QAction::triggered, this, [this] { raiseFromQt(m_owner, onClick); });
}

QAction *MenuItem::action() const
{
    return m_action;
}

QString MenuItem::Caption() const
{
    return m_action->text();
}

void MenuItem::setCaption(const QString &caption)
{
    m_action->setText(caption);
}

bool MenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool MenuItem::Visible() const
{
    return m_action->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    m_action->setVisible(visible);
}

void MenuItem::trigger()
{
    // A trigger from code on a disabled item does nothing.
    if (m_action->isEnabled())
        m_action->trigger();
}

// ---- Bindable ----

Bindable::~Bindable()
{
    // The source is told to forget this control, so it is no longer filled after it is destroyed.
    if (m_data)
        m_data->unbind(this);
}

void Bindable::setDataSource(Data *data, const QString &field)
{
    m_data = data;
    m_field = field;
    // A null source only clears the link; no source is bound.
    if (data)
        data->bind(this);
}

Data *Bindable::DataSource() const
{
    return m_data;
}

QString Bindable::DataField() const
{
    return m_field;
}

bool Bindable::isBoundDirty() const
{
    return m_dirty;
}

void Bindable::setBoundDirty(bool dirty)
{
    m_dirty = dirty;
}

void Bindable::boundValueChanged()
{
    // A control with no source is never marked dirty, and a value arriving while the source is
    // filling never marks it.
    if (m_data && !m_data->isFilling())
        m_dirty = true;
}

} // namespace qm
