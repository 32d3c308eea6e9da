#include "testsupport.h"

#include "common/accessibility.h"
#include "common/calculatorwindow.h"
#include "common/choicecombo.h"
#include "common/fieldreader.h"
#include "common/look.h"
#include "common/printing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestCommon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineBreaks_data();
    void lineBreaks();
    void realMessageBoxIsPlainTextWithBreaks();
    void realMessageBoxNamesItsIcon_data();
    void realMessageBoxNamesItsIcon();
    void realMessageBoxTakesItsWindowsFace_data();
    void realMessageBoxTakesItsWindowsFace();
    void realQuestionIsItalianAndSaysNoByDefault_data();
    void realQuestionIsItalianAndSaysNoByDefault();
    void fieldReaderReportsTheFirstBadField();
    void fieldReaderShowsTheDecimalSeparator_data();
    void fieldReaderShowsTheDecimalSeparator();
    void decimalTipsNameTheSeparator_data();
    void decimalTipsNameTheSeparator();
    void choiceListActsOnlyOnAChoice();
    void editableListsAreNamedByTheirLabels();
    void openingStepsRunOncePerOpening();
    void printingFailureLeavesTheWindowUnchanged();
    void onePrintAtATimePerWindow();
    void windowClosedWhilePrinting();
    void printOutcomeIsWorded_data();
    void printOutcomeIsWorded();
    void pageLineSaysWhatAndWhen();
    void pagePlacement_data();
    void pagePlacement();
    void missingPrintModuleIsReported();
    void textThatWouldBeCutIsRefused_data();
    void textThatWouldBeCutIsRefused();
    void resultFieldsAreSkippedByTab();
};

void TestCommon::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lone CR") << u"a\rb"_s << u"a\nb"_s;
    QTest::newRow("CR LF is one break") << u"a\r\nb"_s << u"a\nb"_s;
    QTest::newRow("lone LF") << u"a\nb"_s << u"a\nb"_s;
    QTest::newRow("two CRs leave an empty line") << u"a\r\rb"_s << u"a\n\nb"_s;
    QTest::newRow("LF then CR are two breaks") << u"a\n\rb"_s << u"a\n\nb"_s;
    QTest::newRow("CR LF LF") << u"a\r\n\nb"_s << u"a\n\nb"_s;
    QTest::newRow("trailing CR") << u"a\r"_s << u"a\n"_s;
}

void TestCommon::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withLineBreaks(text), shown);
}

void TestCommon::realMessageBoxIsPlainTextWithBreaks()
{
    ExpectedDialogs expected;
    BoxMessageService box;
    box.show(nullptr, u"<b>uno</b>\rdue\r\ntre\n"_s, MessageIcon::Exclamation);
    QCOMPARE(expected.seen(), QStringList{u"Norvik: <b>uno</b>\ndue\ntre\n [plain, icon 2]"_s});
}

void TestCommon::realMessageBoxNamesItsIcon_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("shown"); // the QMessageBox::Icon on screen
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("information") << int(MessageIcon::Information) << int(QMessageBox::Information)
                                 << QStringList{u"Informazione"_s};
    QTest::newRow("exclamation") << int(MessageIcon::Exclamation) << int(QMessageBox::Warning)
                                 << QStringList{u"Attenzione"_s};
    QTest::newRow("none") << int(MessageIcon::None) << int(QMessageBox::NoIcon) << QStringList{};
}

void TestCommon::realMessageBoxNamesItsIcon()
{
    QFETCH(int, icon);
    QFETCH(int, shown);
    QFETCH(QStringList, heard);
    // What a screen reader meets in the box while it is on screen: every picture that has a name.
    QStringList pictures;
    int onScreen = -1;
    ExpectedDialogs expected([&](QDialog *dialog) {
        onScreen = int(qobject_cast<QMessageBox *>(dialog)->icon());
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(dialog);
        for (int i = 0; box && i < box->childCount(); ++i) {
            QAccessibleInterface *child = box->child(i);
            if (child->role() == QAccessible::Graphic && !child->state().invisible &&
                !child->text(QAccessible::Name).isEmpty())
                pictures << child->text(QAccessible::Name);
        }
    });
    BoxMessageService().show(nullptr, u"Testo"_s, MessageIcon(icon));
    QCOMPARE(expected.seen().size(), 1);
    QCOMPARE(onScreen, shown);
    QCOMPARE(pictures, heard);
}

void TestCommon::realMessageBoxTakesItsWindowsFace_data()
{
    QTest::addColumn<int>("window"); // the face of the window the box is shown for, or -1: none
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("question");
    QTest::newRow("no window, no icon") << -1 << int(MessageIcon::None) << false;
    QTest::newRow("standard window, information")
        << int(look::Face::MsSansSerif) << int(MessageIcon::Information) << false;
    QTest::newRow("panel window, no icon")
        << int(look::Face::Tahoma) << int(MessageIcon::None) << false;
    QTest::newRow("panel window, question")
        << int(look::Face::Tahoma) << int(MessageIcon::Exclamation) << true;
    QTest::newRow("standard window, question, no icon")
        << int(look::Face::MsSansSerif) << int(MessageIcon::None) << true;
}

// A box speaks in its window's default face and size (the standard windows' one when it has no
// window), its buttons too, and its text starts at the margin when there is no icon before it.
void TestCommon::realMessageBoxTakesItsWindowsFace()
{
    QFETCH(int, window);
    QFETCH(int, icon);
    QFETCH(bool, question);
    std::unique_ptr<QWidget> parent;
    QFont expected = look::font(look::Face::MsSansSerif, 8.25);
    if (window >= 0) {
        parent = std::make_unique<QWidget>();
        expected = look::font(look::Face(window), 8.25);
        parent->setFont(expected);
        parent->show();
    }
    QStringList wrong;
    int textLeft = -1, margin = -1, iconRight = -1;
    ExpectedDialogs expected_([&](QDialog *dialog) {
        const auto faceOf = [](const QFont &font) {
            const QFontInfo f(font);
            return u"%1 %2 px%3"_s.arg(f.family())
                .arg(f.pixelSize())
                .arg(f.bold() ? u" bold"_s : u""_s);
        };
        QList<QWidget *> texts{dialog->findChild<QLabel *>(u"qt_msgbox_label"_s)};
        QVERIFY(texts.front());
        for (QAbstractButton *button : qobject_cast<QMessageBox *>(dialog)->buttons())
            texts << button;
        for (const QWidget *w : texts)
            if (faceOf(w->font()) != faceOf(expected))
                wrong << u"\"%1\" in %2, not %3"_s.arg(
                    qobject_cast<const QLabel *>(w)
                        ? u"Testo di prova"_s
                        : qobject_cast<const QAbstractButton *>(w)->text(),
                    faceOf(w->font()), faceOf(expected));
        textLeft = texts.front()->geometry().left();
        margin = dialog->layout()->contentsMargins().left();
        if (auto *picture = dialog->findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
            picture && picture->isVisible())
            iconRight = picture->geometry().right();
    });
    if (question)
        BoxMessageService().ask(parent.get(), u"Testo di prova"_s, MessageIcon(icon));
    else
        BoxMessageService().show(parent.get(), u"Testo di prova"_s, MessageIcon(icon));
    QCOMPARE(expected_.seen().size(), 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    if (MessageIcon(icon) == MessageIcon::None) {
        QCOMPARE(iconRight, -1);
        QCOMPARE(textLeft, margin);
    } else {
        QVERIFY(iconRight >= margin);
        QVERIFY(textLeft > iconRight);
    }
}

void TestCommon::realQuestionIsItalianAndSaysNoByDefault_data()
{
    QTest::addColumn<QString>("press"); // the button pressed, or "" for Escape
    QTest::addColumn<bool>("answer");
    QTest::newRow("Sì") << u"Sì"_s << true;
    QTest::newRow("No") << u"No"_s << false;
    QTest::newRow("Escape") << QString() << false;
    QTest::newRow("Enter") << u"\n"_s << false;
}

void TestCommon::realQuestionIsItalianAndSaysNoByDefault()
{
    QFETCH(QString, press);
    QFETCH(bool, answer);
    QStringList captions;
    QString defaultCaption;
    ExpectedDialogs expected([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Answered once the box runs its own loop, before the guard closes it.
        QTimer::singleShot(0, box, [box, press] {
            if (press == u"\n")
                QTest::keyClick(box, Qt::Key_Return);
            else if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            for (QAbstractButton *button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
    });
    QCOMPARE(BoxMessageService().ask(nullptr, u"<b>Giusto?</b>\r\nSì"_s, MessageIcon::Exclamation),
             answer);
    QCOMPARE(expected.seen(), QStringList{u"Norvik: <b>Giusto?</b>\nSì [plain, icon 2]"_s});
    captions.sort();
    QCOMPARE(captions, (QStringList{u"No"_s, u"Sì"_s}));
    QCOMPARE(defaultCaption, u"No"_s);
}

void TestCommon::fieldReaderReportsTheFirstBadField()
{
    QLineEdit weight, height, other;
    weight.setAccessibleName(u"Peso (Kg)"_s);
    height.setAccessibleName(u"Altezza (metri)"_s);
    other.setAccessibleName(u"Altro"_s);
    weight.setText(u"70"_s);
    height.setText(u"1,7,5"_s);
    other.setText(u"40000"_s);

    FieldReader in(numbers::italian());
    const std::optional<float> read = in.single(&weight);
    QVERIFY(read);
    QCOMPARE(*read, 70.0f);
    QVERIFY(!in.single(&height));
    QVERIFY(!in.int16(&other)); // out of range, but the first failure is the one reported
    QVERIFY(in.failed());
    QCOMPARE(in.message(),
             u"Il valore \"1,7,5\" inserito in \"Altezza (metri)\" non è un numero."_s);

    FieldReader range(numbers::italian());
    QVERIFY(!range.int16(&other));
    QCOMPARE(range.message(), u"Il valore \"40000\" inserito in \"Altro\" è fuori dall'intervallo "
                              "ammesso, da -32768 a 32767."_s);

    // A typed %1 is quoted as it stands, never taken for a place holder.
    weight.setText(u"%1%2"_s);
    FieldReader percent(numbers::italian());
    QVERIFY(!percent.single(&weight));
    QCOMPARE(percent.message(), u"Il valore \"%1%2\" inserito in \"Peso (Kg)\" non è un numero."_s);
}

void TestCommon::fieldReaderShowsTheDecimalSeparator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("whole"); // read as a 16-bit integer
    QTest::addColumn<QString>("message");
    const QString start = u"Il valore \"%1\" inserito in \"Peso (Kg)\" non è un numero"_s;
    QTest::newRow("period in a weight")
        << u"70.5"_s << false << false
        << start.arg(u"70.5"_s) + u": per i decimali si usa la virgola, per esempio 70,5."_s;
    QTest::newRow("period in a whole-number field")
        << u" 120.5"_s << false << true
        << start.arg(u" 120.5"_s) + u": per i decimali si usa la virgola, per esempio 120,5."_s;
    QTest::newRow("comma under English conventions")
        << u"70,5"_s << true << false
        << start.arg(u"70,5"_s) + u": per i decimali si usa il punto, per esempio 70.5."_s;
    const QString digits(60, u'1');
    QTest::newRow("too long to show as an example")
        << digits + u".5"_s << false << false
        << start.arg(digits.left(40) + QChar(0x2026)) + u": per i decimali si usa la virgola."_s;
    QTest::newRow("two periods: no hint")
        << u"1.2.3"_s << false << false << start.arg(u"1.2.3"_s) + u"."_s;
}

void TestCommon::fieldReaderShowsTheDecimalSeparator()
{
    QFETCH(QString, typed);
    QFETCH(bool, english);
    QFETCH(bool, whole);
    QFETCH(QString, message);
    QLineEdit weight;
    weight.setAccessibleName(u"Peso (Kg)"_s);
    weight.setText(typed);
    FieldReader in(english ? numbers::Conventions{u"."_s, u","_s} : numbers::italian());
    QVERIFY(whole ? !in.int16(&weight) : !in.single(&weight));
    QCOMPARE(in.message(), message);
}

Q_DECLARE_METATYPE(numbers::Conventions)

void TestCommon::decimalTipsNameTheSeparator_data()
{
    QTest::addColumn<numbers::Conventions>("conventions");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("reminder");
    QTest::newRow("Italian") << numbers::italian()
                             << u"Usare la virgola e non il punto per i decimali"_s
                             << u"Usare la virgola per i decimali!"_s;
    QTest::newRow("C") << numbers::conventionsFor(QLocale::c())
                       << u"Usare la virgola e non il punto per i decimali"_s
                       << u"Usare la virgola per i decimali!"_s;
    QTest::newRow("English") << numbers::conventionsFor(QLocale(QLocale::English))
                             << u"Usare il punto e non la virgola per i decimali"_s
                             << u"Usare il punto per i decimali!"_s;
    QTest::newRow("another mark") << numbers::Conventions{u"\u066B"_s, u"\u066C"_s}
                                  << u"Usare \"\u066B\" per i decimali"_s
                                  << u"Usare \"\u066B\" per i decimali!"_s;
}

void TestCommon::decimalTipsNameTheSeparator()
{
    QFETCH(numbers::Conventions, conventions);
    QFETCH(QString, tip);
    QFETCH(QString, reminder);
    QCOMPARE(look::decimalTip(conventions), tip);
    QCOMPARE(look::decimalReminder(conventions), reminder);
}

void TestCommon::choiceListActsOnlyOnAChoice()
{
    QWidget window;
    auto *list = new ChoiceComboBox(&window);
    auto *other = new QLineEdit(&window);
    list->addItems({u"Alfa"_s, u"Beta"_s, u"Gamma"_s});
    list->setCurrentIndex(-1);
    list->setEditText(u"Scegli"_s);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    QSignalSpy activated(list, &QComboBox::activated);

    // Typed text, exact or in other capitals, then Enter or leaving the field: no choice, no
    // completion, nothing added to the list.
    for (const QString &typed : {u"Beta"_s, u"beta"_s, u"Delta"_s}) {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, typed);
        QCOMPARE(list->currentText(), typed);
        QTest::keyClick(list, Qt::Key_Return);
        other->setFocus();
        list->setFocus();
        QCOMPARE(activated.count(), 0);
        QCOMPARE(list->currentText(), typed);
    }
    QCOMPARE(list->count(), 3);

    // The wheel does not step through the entries.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QCOMPARE(activated.count(), 0);

    // The arrow keys choose.
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(list->currentText(), u"Beta"_s);

    // So does a pick in the drop-down.
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(list->currentText(), u"Gamma"_s);
}

namespace {

// A window with one number field, counting its opening steps.
class ProbeWindow final : public CalculatorWindow
{
public:
    explicit ProbeWindow(const Services &s)
        : CalculatorWindow(s, Family::Panel, u"frmProbe"_s, u"Probe"_s, 150, 100)
    {
        field = addTextField(u"txtProbe"_s, look::rectPt(6, 6, 40, 18), font());
        result = addResultField(u"txtRisultato"_s, look::rectPt(6, 30, 40, 18), font());
        addStandardButtons({{StandardButton::Chiudi, look::rectPt(6, 78, 40, 18)},
                            {StandardButton::Stampa, look::rectPt(50, 78, 40, 18)},
                            {StandardButton::Calcola, look::rectPt(6, 54, 84, 18)}},
                           font());
    }
    void openingSteps() override { ++openings; }
    void cmdCalcola_Click() override { showMessage(u"hello"_s, MessageIcon::Information); }

    int openings = 0;
    QLineEdit *field;
    QLineEdit *result;
};

} // namespace

void TestCommon::openingStepsRunOncePerOpening()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(window.openings, 0);
    window.show();
    QCOMPARE(window.openings, 1);
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
    QCOMPARE(t.messages.messages.size(), 1);
    window.hide();
    window.show();
    window.activateWindow();
    QCOMPARE(window.openings, 1);
}

void TestCommon::printingFailureLeavesTheWindowUnchanged()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.field->setText(u"12"_s);
    window.result->setText(u"34"_s);
    auto *stampa = window.findChild<QPushButton *>(u"cmdStampa"_s);

    QTest::mouseClick(stampa, Qt::LeftButton);
    QCOMPARE(t.printer.pages.size(), 1);
    QCOMPARE(t.printer.pages.front().image.deviceIndependentSize().toSize(), window.size());
    QVERIFY(t.messages.messages.isEmpty());

    t.printer.outcome =
        PrintOutcome::notPrinted(u"non è configurata nessuna stampante predefinita"_s);
    QTest::mouseClick(stampa, Qt::LeftButton);
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa non è stata eseguita: non è configurata nessuna stampante predefinita."_s);
    QCOMPARE(t.messages.messages.front().icon, MessageIcon::Exclamation);
    QVERIFY(window.isVisible());
    QCOMPARE(window.field->text(), u"12"_s);
    QCOMPARE(window.result->text(), u"34"_s);
}

void TestCommon::onePrintAtATimePerWindow()
{
    TestServices t;
    t.printer.holding = true;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    auto *stampa = window.findChild<QPushButton *>(u"cmdStampa"_s);

    // While the print runs, Stampa is greyed, the window shows it is busy and further presses
    // queue nothing; the window still takes typing.
    QTest::mouseClick(stampa, Qt::LeftButton);
    QVERIFY(!stampa->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    QTest::mouseClick(stampa, Qt::LeftButton);
    stampa->click();
    QTest::keyClicks(window.field, u"5"_s);
    QCOMPARE(window.field->text(), u"5"_s);
    QCOMPARE(t.printer.pages.size(), 1);

    // Its end gives Stampa back, with the message of a failure.
    t.printer.finish(PrintOutcome::notPrinted(u"il servizio di stampa non risponde"_s));
    QVERIFY(stampa->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa non è stata eseguita: il servizio di stampa non risponde."_s);
    QCOMPARE(t.messages.messages.front().parent, &window);

    // From the keyboard: greying Stampa moves the focus on, and its end brings it back.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    stampa->setFocus();
    QTest::keyClick(stampa, Qt::Key_Space);
    QCOMPARE(t.printer.pages.size(), 2);
    QVERIFY(!stampa->hasFocus());
    t.printer.finish(PrintOutcome::printed());
    QVERIFY(stampa->hasFocus());
    QCOMPARE(t.messages.messages.size(), 1);
}

void TestCommon::windowClosedWhilePrinting()
{
    // Calculator windows are deleted when they close: a print that ends afterwards still says
    // what became of the page, naming the window, and touches nothing that is gone.
    TestServices t;
    t.printer.holding = true;
    auto *window = new ProbeWindow(t.services);
    window->setWindowTitle(u"Sonda"_s);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    delete window;
    t.printer.finish(PrintOutcome::notPrinted(u"la stampante \"X\" è ferma"_s));
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa di \"Sonda\" non è stata eseguita: la stampante \"X\" è ferma."_s);
    QCOMPARE(t.messages.messages.front().parent, nullptr);

    // A page that waits is still reported, and can be cancelled, once its window has gone.
    window = new ProbeWindow(t.services);
    window->setWindowTitle(u"Sonda"_s);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    delete window;
    t.messages.answers = {true};
    t.printer.finish(PrintOutcome::waiting(u"la stampante è senza carta"_s, u"X"_s, 7));
    QCOMPARE(t.messages.messages.size(), 3);
    QVERIFY(t.messages.messages[1].question);
    QCOMPARE(t.messages.messages[1].text,
             u"La pagina di \"Sonda\" è in attesa sulla stampante \"X\": la stampante è senza "
             "carta.\nAnnullare la stampa?"_s);
    QCOMPARE(t.printer.cancels.size(), 1);
    QCOMPARE(t.messages.messages[2].text,
             u"La stampa di \"Sonda\" è stata annullata: la pagina non sarà stampata."_s);
    QCOMPARE(t.messages.messages[2].parent, nullptr);
}

void TestCommon::printOutcomeIsWorded_data()
{
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<PrintOutcome>("cancelled");
    QTest::addColumn<QStringList>("said"); // each box, in order; a question ends with "?"
    QTest::addColumn<int>("cancels");

    const PrintOutcome waiting = PrintOutcome::waiting(
        u"la stampante non risponde (spenta, scollegata o non raggiungibile)"_s, u"Reparto"_s, 42);
    const QString question =
        u"La pagina è in attesa sulla stampante \"Reparto\": la stampante non risponde (spenta, "
        "scollegata o non raggiungibile).\nAnnullare la stampa?"_s;
    const PrintOutcome none = PrintOutcome::printed();
    QTest::newRow("printed") << PrintOutcome::printed() << QList<bool>{} << none << QStringList{}
                             << 0;
    QTest::newRow("not printed")
        << PrintOutcome::notPrinted(u"la stampante \"Reparto\" è ferma"_s) << QList<bool>{} << none
        << QStringList{u"La stampa non è stata eseguita: la stampante \"Reparto\" è ferma."_s} << 0;
    QTest::newRow("not known")
        << PrintOutcome::notKnown(u"il servizio di stampa non risponde"_s) << QList<bool>{} << none
        << QStringList{u"Non è certo che la pagina sia stata stampata: il servizio di stampa non "
                       "risponde; controllare la stampante."_s}
        << 0;
    QTest::newRow("waiting, kept")
        << waiting << QList<bool>{false} << none << QStringList{question} << 0;
    QTest::newRow("waiting, cancelled")
        << waiting << QList<bool>{true}
        << PrintOutcome::notPrinted(u"il lavoro è stato annullato"_s)
        << QStringList{question, u"La stampa è stata annullata: la pagina non sarà stampata."_s}
        << 1;
    QTest::newRow("waiting, printed before the cancel")
        << waiting << QList<bool>{true} << PrintOutcome::printed()
        << QStringList{question,
                       u"La stampa non è stata annullata: la pagina era già stata stampata."_s}
        << 1;
    QTest::newRow("waiting, cancel unconfirmed")
        << waiting << QList<bool>{true}
        << PrintOutcome::notKnown(u"il servizio di stampa non risponde"_s)
        << QStringList{question, u"Non è certo che la stampa sia stata annullata: il servizio di "
                                 "stampa non risponde; controllare la stampante."_s}
        << 1;
}

void TestCommon::printOutcomeIsWorded()
{
    QFETCH(PrintOutcome, outcome);
    QFETCH(QList<bool>, answers);
    QFETCH(PrintOutcome, cancelled);
    QFETCH(QStringList, said);
    QFETCH(int, cancels);
    TestServices t;
    t.printer.outcome = outcome;
    t.printer.cancelled = cancelled;
    t.messages.answers = answers;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);

    QStringList texts;
    for (const RecordedMessage &m : t.messages.messages) {
        texts << m.text;
        QCOMPARE(m.question, m.text.endsWith(u'?'));
        QCOMPARE(m.parent, &window);
    }
    QCOMPARE(texts, said);
    QCOMPARE(t.printer.cancels.size(), qsizetype(cancels));
    if (cancels) {
        // The job that waits is the one cancelled.
        QCOMPARE(t.printer.cancels.front().printer, u"Reparto"_s);
        QCOMPARE(t.printer.cancels.front().job, 42);
    }
}

void TestCommon::pageLineSaysWhatAndWhen()
{
    // From the clock the window is handed, to the minute, under the window's own title.
    TestServices t;
    t.clock.date = QDate(2027, 1, 5);
    t.clock.time = QTime(8, 7, 59);
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setWindowTitle(u"Calcolo Età"_s);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    QCOMPARE(t.printer.pages.size(), 1);
    QCOMPARE(t.printer.pages.front().footer, u"Calcolo Età – 05/01/2027 08:07 – Norvik 1.5 beta"_s);
    QCOMPARE(window.windowTitle(), u"Calcolo Età"_s);
}

void TestCommon::pagePlacement_data()
{
    // Sizes in points. The probe image is the pressure window's, 219 x 175.5 points.
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("scale");
    QTest::newRow("A4: the size on screen")
        << QSizeF(595, 842) << QMarginsF(18, 18, 18, 18) << false << 1.0;
    QTest::newRow("label 62 x 35 mm: scaled to its height")
        << QSizeF(176, 99) << QMarginsF() << false << -1.0;
    QTest::newRow("label 35 x 62 mm: turned, as that is larger")
        << QSizeF(99, 176) << QMarginsF() << true << -1.0;
    QTest::newRow("strip 30 x 100 mm, margins: turned, the line at 7 points")
        << QSizeF(85, 283.5) << QMarginsF(3, 3, 3, 3) << true << -1.0;
    QTest::newRow("upright fits, no need to turn")
        << QSizeF(300, 300) << QMarginsF() << false << 1.0;
}

void TestCommon::pagePlacement()
{
    QFETCH(QSizeF, sheet);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, turned);
    QFETCH(double, scale);
    const QSizeF image(219, 175.5);
    const QString footer =
        u"Calcolo Pressione Media Arteriosa – 21/12/2026 10:30 – Norvik 1.5 beta"_s;
    const printing::Placement at = printing::place(image, footer, {sheet, margins});
    QCOMPARE(at.turned, turned);
    if (scale > 0)
        QVERIFY2(qAbs(at.scale - scale) < 1e-3, qPrintable(QString::number(at.scale)));
    // Never cut: the image and its line lie inside the printable frame, the line under the
    // image; the image keeps its proportions and is never enlarged.
    QSizeF frame = sheet.shrunkBy(margins);
    if (at.turned)
        frame.transpose();
    const QRectF printable(QPointF(0, 0), frame);
    QVERIFY(at.scale > 0 && at.scale <= 1);
    QVERIFY(printable.contains(at.image));
    QVERIFY(printable.contains(at.footer));
    QVERIFY(at.footer.top() >= at.image.bottom());
    QVERIFY(qAbs(at.image.width() / at.image.height() - image.width() / image.height()) < 1e-6);
    QVERIFY(at.footerPoints >= 6 && at.footerPoints <= 7);
    if (!at.turned) {
        // Turning would not have made it larger.
        const printing::Placement other =
            printing::place(image, footer, {sheet.transposed(), margins});
        QVERIFY(other.scale <= at.scale * 1.001 || other.turned);
    }
}

void TestCommon::textThatWouldBeCutIsRefused_data()
{
    // What the field holds, with its cursor at the end, and what the user adds there.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("taken");
    const QString full(32767, u'9');
    QTest::newRow("1 MB paste") << QString() << QString(1 << 20, u'1') << false;
    QTest::newRow("one more than it holds") << QString() << QString(32768, u'1') << false;
    QTest::newRow("exactly what it holds") << QString() << full << true;
    QTest::newRow("added to a text, one too many") << u"12"_s << QString(32766, u'1') << false;
    QTest::newRow("added to a text, up to the brim") << u"12"_s << QString(32765, u'1') << true;
    QTest::newRow("a key typed into a full field") << full << u"5"_s << false;
}

void TestCommon::textThatWouldBeCutIsRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, added);
    QFETCH(bool, taken);
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    // Input fields and result fields alike.
    for (QLineEdit *field : {window.field, window.result}) {
        t.messages.messages.clear();
        field->setText(before);
        field->end(false);
        field->insert(added); // as a paste, a drop or a key does
        QCoreApplication::processEvents();
        if (taken) {
            QCOMPARE(field->text(), before + added);
            QVERIFY(t.messages.messages.isEmpty());
            continue;
        }
        QCOMPARE(field->text().size(), before.size());
        QCOMPARE(field->text(), before);
        QCOMPARE(t.messages.messages.size(), 1);
        // The probe's fields have no accessible name: the message names no field.
        QCOMPARE(t.messages.messages.front().text,
                 u"Il testo inserito è troppo lungo: un campo contiene al massimo 32767 caratteri. "
                 "Il campo non è stato cambiato."_s);
    }
}

void TestCommon::resultFieldsAreSkippedByTab()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.field->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{u"cmdCalcola"_s, u"cmdStampa"_s, u"cmdChiudi"_s, u"txtProbe"_s}));
}

void TestCommon::editableListsAreNamedByTheirLabels()
{
    // Whatever the list shows, a screen reader hears what it is for, and then its text. (Every
    // window installs the descriptions before it makes its controls.)
    installAccessibility();
    QWidget window;
    auto *choice = new ChoiceComboBox(&window);
    auto *plain = new QComboBox(&window);
    plain->setEditable(true);
    auto *label = new QLabel(u"Velocità carta"_s, &window);
    for (QComboBox *list : {static_cast<QComboBox *>(choice), plain}) {
        list->addItems({u"25 mm/sec"_s, u"50 mm/sec"_s});
        list->setEditText(u"Scegli un valore"_s);
        CalculatorWindow::nameField(label, list);
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(list);
        QVERIFY(described);
        QCOMPARE(described->role(), QAccessible::ComboBox);
        QCOMPARE(described->text(QAccessible::Name), u"Velocità carta"_s);
        QCOMPARE(described->text(QAccessible::Value), u"Scegli un valore"_s);
        QCOMPARE(list->lineEdit()->accessibleName(), u"Velocità carta"_s);
    }
}

void TestCommon::missingPrintModuleIsReported()
{
    const QString module = QDir::temp().filePath(u"no-such-norvik-module.so"_s);
    DefaultPrinterService printer(module);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<PrintOutcome> outcome;
        printer.print({QImage(10, 10, QImage::Format_RGB32), {}},
                      [&](const PrintOutcome &o) { outcome = o; });
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, PrintOutcome::Kind::NotPrinted);
        // In Italian, then the loader's own words.
        QCOMPARE(outcome->reason,
                 u"il modulo di stampa di Norvik non si carica: %1: cannot open shared object "
                 "file: No such file or directory"_s.arg(module));
    }
}

NORVIK_TEST_MAIN(new TestCommon)

#include "tst_common.moc"
