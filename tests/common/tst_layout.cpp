#include "testsupport.h"

#include "common/calculatorwindow.h"
#include "common/frame.h"
#include "common/layout.h"
#include "common/look.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <utility>

using namespace layout;

namespace {

// Rows made in one order, reached by the keyboard in another: the tab column decides. A panel
// window counts it within each container, the frame's field at the frame's place; a standard
// window over the whole window. A label names a field made after it; a list's name is replaced
// by its own.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    {"lblSecondo", Kind::Label, nullptr, "Secondo", 6, 6, 40, 12, 9, tahoma8_25, Qt::AlignLeft,
     {.names = "txtSecondo"}},
    {"fraDati", Kind::Frame, nullptr, "Dati", 6, 24, 120, 40, 3, tahoma8_25},
    {"txtTerzo", Kind::TextBox, "fraDati", "", 6, 6, 40, 18, 0, tahoma8_25},
    {"txtSecondo", Kind::TextBox, nullptr, "", 50, 6, 40, 18, 2, tahoma8_25},
    {"cboPrimo", Kind::ChoiceList, nullptr, "", 6, 70, 80, 18, 1, tahoma8_25, Qt::AlignLeft,
     {.accessibleName = "Elenco"}},
    {"lblPrimo", Kind::Label, nullptr, "Primo", 90, 70, 40, 12, 11, tahoma8_25, Qt::AlignLeft,
     {.names = "cboPrimo"}},
    {"txtNascosto", Kind::TextBox, nullptr, "", 6, 94, 40, 18, 0, tahoma8_25, Qt::AlignLeft,
     {.hidden = true}},
    {"txtRisultato", Kind::TextBox, nullptr, "", 50, 94, 40, 18, 4, tahoma8_25, Qt::AlignLeft,
     {.accessibleName = "Risultato", .recordResult = true}},
    {"cmdNote", Kind::Button, nullptr, "Note", 6, 118, 40, 18, 5, tahoma8_25},
};
// clang-format on

// One row of every kind, each with a font and an alignment of its own, two of them in a frame.
constexpr Font comicSansMs11Bold{look::Face::ComicSansMs, 11, true};
// clang-format off
constexpr Control everyKind[] = {
    {"fraTutti", Kind::Frame, nullptr, "Tutti", 200, 6, 150, 90, 20, comicSansMs11Bold},
    {"txtCampo", Kind::TextBox, nullptr, "", 6, 6, 80, 18, 0, comicSansMs11Bold, Qt::AlignRight},
    {"txtEsito", Kind::ResultBox, nullptr, "", 6, 30, 80, 18, 1, comicSansMs11Bold,
     Qt::AlignHCenter},
    {"lblTesto", Kind::Label, nullptr, "T", 6, 54, 80, 16, 2, comicSansMs11Bold, Qt::AlignRight},
    {"lblEsito", Kind::ResultLabel, nullptr, "", 6, 74, 80, 16, 3, comicSansMs11Bold,
     Qt::AlignRight},
    {"lblClic", Kind::ClickableLabel, nullptr, "C", 6, 94, 80, 16, 4, comicSansMs11Bold,
     Qt::AlignHCenter},
    {"imgLogo", Kind::Picture, nullptr, "", 6, 114, 30, 30, 5, comicSansMs11Bold, Qt::AlignLeft,
     {.picture = ":/norvik/logo.png"}},
    {"cmdPulsante", Kind::Button, nullptr, "P", 100, 6, 80, 20, 6, comicSansMs11Bold},
    {"cmdFigura", Kind::PictureButton, nullptr, "", 100, 30, 30, 30, 7, comicSansMs11Bold,
     Qt::AlignLeft, {.picture = ":/norvik/door.png", .iconPx = 20}},
    {"optScelta", Kind::OptionButton, "fraTutti", "O", 6, 6, 80, 16, 0, comicSansMs11Bold},
    {"chkSpunta", Kind::CheckBox, "fraTutti", "S", 6, 26, 80, 16, 1, comicSansMs11Bold},
    {"cboCompleta", Kind::CompletingList, nullptr, "", 100, 70, 80, 20, 8, comicSansMs11Bold,
     Qt::AlignLeft, {.innerAlignment = Qt::AlignRight}},
    {"cboSceglie", Kind::ChoiceList, nullptr, "", 100, 94, 80, 20, 9, comicSansMs11Bold,
     Qt::AlignLeft, {.innerAlignment = Qt::AlignHCenter}},
};
// clang-format on

class TableWindow final : public CalculatorWindow
{
public:
    explicit TableWindow(const Services &s, Family family = Family::Panel)
        : CalculatorWindow(s, family, QStringLiteral("frmTabella"),
                           QStringLiteral("Tabella"), 150, 140)
    {
        buildControls(rows);
    }
    void cmdNote_Click() override { ++notes; }
    int notes = 0;
};

class EveryKindWindow final : public CalculatorWindow
{
public:
    explicit EveryKindWindow(const Services &s)
        : CalculatorWindow(s, Family::Panel, QStringLiteral("frmOgniTipo"),
                           QStringLiteral("Ogni tipo"), 360, 160)
    {
        buildControls(everyKind);
    }
};

// The class each kind is made as.
const char *classOf(Kind kind)
{
    switch (kind) {
    case Kind::TextBox:
    case Kind::ResultBox:
        return "QLineEdit";
    case Kind::Label:
    case Kind::Picture:
        return "QLabel";
    case Kind::ResultLabel:
        return "ResultLabel";
    case Kind::ClickableLabel:
        return "ClickableLabel";
    case Kind::Button:
    case Kind::PictureButton:
        return "QPushButton";
    case Kind::OptionButton:
        return "QRadioButton";
    case Kind::CheckBox:
        return "QCheckBox";
    case Kind::Frame:
        return "Frame";
    case Kind::CompletingList:
        return "CompletingComboBox";
    case Kind::ChoiceList:
        return "ChoiceComboBox";
    case Kind::FixedList:
        return "QComboBox";
    }
    return "";
}

// The text a control shows, for the kinds that show their caption.
std::optional<QString> captionOf(const QWidget *widget)
{
    if (const auto *frame = qobject_cast<const Frame *>(widget))
        return frame->title();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return std::nullopt;
}

// The alignment a control's text keeps, and the one its row asks for: a field's text is centred
// vertically, a label's at the top; a list aligns its text field.
std::pair<Qt::Alignment, Qt::Alignment> alignmentOf(const Control &row, const QWidget *widget)
{
    switch (row.kind) {
    case Kind::TextBox:
    case Kind::ResultBox:
        return {static_cast<const QLineEdit *>(widget)->alignment(),
                row.alignment | Qt::AlignVCenter};
    case Kind::Label:
        return {static_cast<const QLabel *>(widget)->alignment(), row.alignment | Qt::AlignTop};
    case Kind::ResultLabel:
    case Kind::ClickableLabel:
        return {static_cast<const QLabel *>(widget)->alignment(), row.alignment};
    case Kind::CompletingList:
    case Kind::ChoiceList:
        return {static_cast<const QComboBox *>(widget)->lineEdit()->alignment(),
                row.notes.innerAlignment};
    default:
        return {};
    }
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyboardOrderIsTheTabColumn_data();
    void keyboardOrderIsTheTabColumn();
    void rowsAreNamedPlacedAndWired();
    void everyColumnOfEveryKind();
    void reorderedChainStartsAtTheFirstStop_data();
    void reorderedChainStartsAtTheFirstStop();
};

void TestLayout::keyboardOrderIsTheTabColumn_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QStringList>("order");
    // The hidden field is never reached; the list's own text field stands for the list.
    QTest::newRow("panel: within each container")
        << Family::Panel
        << QStringList{u"cboPrimo"_s, u"txtSecondo"_s, u"txtTerzo"_s, u"txtRisultato"_s,
                       u"cmdNote"_s};
    QTest::newRow("standard: across the window")
        << Family::Standard
        << QStringList{u"cboPrimo"_s, u"txtSecondo"_s, u"txtRisultato"_s, u"cmdNote"_s,
                       u"txtTerzo"_s};
}

void TestLayout::keyboardOrderIsTheTabColumn()
{
    QFETCH(Family, family);
    QFETCH(QStringList, order);
    TestServices t;
    TableWindow window(t.services, family);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    find<QComboBox>(&window, "cboPrimo")->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, order);
}

void TestLayout::rowsAreNamedPlacedAndWired()
{
    TestServices t;
    TableWindow window(t.services);
    auto *secondo = find<QLineEdit>(&window, "txtSecondo");
    QCOMPARE(secondo->accessibleName(), u"Secondo"_s);
    QCOMPARE(find<QLabel>(&window, "lblSecondo")->buddy(), secondo);
    auto *list = find<QComboBox>(&window, "cboPrimo");
    QCOMPARE(find<QLabel>(&window, "lblPrimo")->buddy(), list);
    QCOMPARE(list->accessibleName(), u"Elenco"_s);
    QCOMPARE(list->lineEdit()->accessibleName(), u"Elenco"_s);

    auto *frame = find<Frame>(&window, "fraDati");
    auto *terzo = find<QLineEdit>(&window, "txtTerzo");
    QCOMPARE(terzo->parentWidget(), frame);
    QCOMPARE(terzo->geometry(), frame->place(look::rectPt(6, 6, 40, 18)));
    QCOMPARE(secondo->geometry(), look::rectPt(50, 6, 40, 18));

    QVERIFY(find<QLineEdit>(&window, "txtNascosto")->isHidden());

    find<QLineEdit>(&window, "txtRisultato")->setText(u"42"_s);
    secondo->setText(u"7"_s);
    const QString record = window.recordText();
    // A text box noted as a result is no input of the record: with nothing computed, its text
    // is not written.
    QVERIFY2(record.contains(u"Secondo: 7"_s) && !record.contains(u"Risultato: 42"_s),
             qPrintable(record));

    QTest::mouseClick(find<QPushButton>(&window, "cmdNote"), Qt::LeftButton);
    QCOMPARE(window.notes, 1);
}

// Every row of every kind is made as its columns say: its class, its container, its caption,
// its place and size, its font and the alignment of its text.
void TestLayout::everyColumnOfEveryKind()
{
    TestServices t;
    EveryKindWindow window(t.services);
    for (const Control &row : everyKind) {
        const QString name = QString::fromUtf8(row.name);
        const auto *widget = window.findChild<QWidget *>(name);
        QVERIFY2(widget, row.name);
        QVERIFY2(
            widget->inherits(classOf(row.kind)),
            qPrintable(name + u": "_s + QString::fromLatin1(widget->metaObject()->className())));
        QWidget *container = row.in ? window.findChild<Frame *>(QString::fromUtf8(row.in))
                                    : static_cast<QWidget *>(&window);
        QCOMPARE(widget->parentWidget(), container);
        QRect rect = look::rectPt(row.left, row.top, row.width, row.height);
        if (const auto *frame = qobject_cast<const Frame *>(container))
            rect = frame->place(rect);
        QVERIFY2(widget->geometry() == rect, qPrintable(name + u" at %1,%2 %3x%4"_s.arg(widget->x())
                                                                   .arg(widget->y())
                                                                   .arg(widget->width())
                                                                   .arg(widget->height())));
        if (const std::optional<QString> caption = captionOf(widget);
            caption && row.kind != Kind::Picture && row.kind != Kind::ResultLabel)
            QVERIFY2(*caption == QString::fromUtf8(row.caption),
                     qPrintable(name + u": "_s + *caption));
        const QFont font = look::font(row.font.face, row.font.points, row.font.bold);
        QVERIFY2(widget->font().family() == font.family() &&
                     widget->font().pixelSize() == font.pixelSize() &&
                     widget->font().pointSizeF() == font.pointSizeF() &&
                     widget->font().bold() == font.bold(),
                 qPrintable(name + u": "_s + widget->font().toString()));
        const auto [kept, asked] = alignmentOf(row, widget);
        QVERIFY2(kept == asked,
                 qPrintable(name + u": alignment %1, asked %2"_s.arg(int(kept)).arg(int(asked))));
    }
}

void TestLayout::reorderedChainStartsAtTheFirstStop_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("panel") << Family::Panel << u"cboPrimo"_s << u"cmdNote"_s;
    QTest::newRow("standard") << Family::Standard << u"txtTerzo"_s << u"cmdNote"_s;
}

// The window opens on the first stop of the tab column, which is not the first control made, and
// the chain closes round: Tab from the last stop comes back to it, Shift+Tab from it goes to the
// last.
void TestLayout::reorderedChainStartsAtTheFirstStop()
{
    QFETCH(Family, family);
    QFETCH(QString, first);
    QFETCH(QString, last);
    TestServices t;
    TableWindow window(t.services, family);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto focused = [] {
        QWidget *w = QApplication::focusWidget();
        // A list's own text field stands for the list.
        if (w && qobject_cast<QComboBox *>(w->parentWidget()))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    QCOMPARE(focused(), first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focused(), last);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), first);
}

NORVIK_TEST_MAIN(new TestLayout)

#include "tst_layout.moc"
