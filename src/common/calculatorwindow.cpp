#include "common/calculatorwindow.h"

#include "common/announcer.h"
#include "common/clauses.h"
#include "common/look.h"
#include "common/printing.h"
#include "common/resultlabel.h"
#include "common/services.h"
#include "common/version.h"
#include "common/wholetext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include <algorithm>

namespace {

// The names of the standard buttons, in the order of StandardButton.
constexpr const char *buttonNames[] = {"cmdCalcola", "cmdPulisci", "cmdNote", "cmdStampa",
                                       "cmdChiudi"};

const char *const recordResultProperty = "norvikRecordResult";
// Set on a result field whose text the user typed or edited, until the program writes it.
const char *const byHandProperty = "norvikResultByHand";

} // namespace

CalculatorWindow::CalculatorWindow(const Services &services, Family family, const QString &name,
                                   const QString &title, double widthPt, double heightPt)
    : AppWindow(name, title), services_(services), family_(family)
{
    const QSize client(look::px(widthPt), look::px(heightPt));
    if (family == Family::Panel) {
        setFont(look::font(look::Face::Tahoma, 8.25));
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(client);
    } else {
        setFont(look::font(look::Face::MsSansSerif, 8.25));
        resize(client);
    }
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    if (!opened_) {
        opened_ = true;
        connect(ResultAnnouncer::of(this), &ResultAnnouncer::written, this,
                &CalculatorWindow::resultsComputed);
        // Every text field of the window, those inside editable lists and the result fields
        // too, refuses a text it cannot hold whole.
        for (QLineEdit *field : findChildren<QLineEdit *>()) {
            // Ctrl+C in a field without a selection copies the window's record. An editable
            // list holds the focus and hands the keys to its field unfiltered: it is watched
            // in place of its field.
            auto *list = qobject_cast<QComboBox *>(field->parentWidget());
            if (list && list->lineEdit() == field)
                list->installEventFilter(this);
            // The field's own menu, opened by the mouse on it, is filtered on the field itself.
            field->installEventFilter(this);
            wholetext::refuseCutTexts(field, [this, field = QPointer<QLineEdit>(field)] {
                if (field)
                    refusedLongText(field);
            });
            connect(field, &QLineEdit::textChanged, this, [this, field] {
                std::erase_if(confirmed_, [field](const Confirmation &c) {
                    return std::find(c.inputs.begin(), c.inputs.end(), field) != c.inputs.end();
                });
            });
            // Result fields take typing, as designed; what is typed there was not computed.
            if (look::isResultField(field) || field->property(recordResultProperty).toBool())
                connect(field, &QLineEdit::textEdited, field,
                        [field] { field->setProperty(byHandProperty, true); });
        }
        openingSteps();
    }
    QWidget::showEvent(event);
}

namespace {

// Shift+F10 opens the menu of the control with the focus, as the menu key does.
bool isMenuKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
}

// The menu of the focused control, as the menu key asks for it: at the text cursor of a field,
// else at the control's centre.
void openMenuOfFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!focus->rect().contains(at))
        at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &event);
}

// A menu opened from the keyboard has its first entry highlighted, so that Enter takes it and
// a screen reader says it at once.
void popUp(QMenu *menu, const QContextMenuEvent *event)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    if (event->reason() == QContextMenuEvent::Keyboard) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
}

} // namespace

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    // Reached when the control with the focus does not take the keys itself: a button, an
    // option, a check box.
    if (event->matches(QKeySequence::Copy)) {
        copyRecord();
        return;
    }
    if (isMenuKey(event)) {
        openMenuOfFocus();
        return;
    }
    AppWindow::keyPressEvent(event);
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (auto *list = qobject_cast<QComboBox *>(watched))
        field = list->lineEdit();
    if (field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!field->hasSelectedText() && key->matches(QKeySequence::Copy)) {
            copyRecord();
            return true;
        }
    }
    if (field && event->type() == QEvent::ContextMenu) {
        // A text field keeps its own edit entries, and gains the window's copy of the record.
        QMenu *menu = field->createStandardContextMenu();
        // The window's, as its other menu is, so that a screen reader finds it in the window.
        menu->setParent(this, menu->windowFlags());
        menu->setObjectName(QStringLiteral("mnuCampo"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Copia la scheda"), this, &CalculatorWindow::copyRecord);
        popUp(menu, static_cast<QContextMenuEvent *>(event));
        return true;
    }
    return AppWindow::eventFilter(watched, event);
}

void CalculatorWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // Shown without blocking, and gone once closed.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuFinestra"));
    menu->setAccessibleName(QStringLiteral("Menu della finestra"));
    menu->addAction(QStringLiteral("Copia"), this, &CalculatorWindow::copyRecord);
    popUp(menu, event);
}

namespace {

// The value of a field as the window shows it, or nullopt for a widget the record does not
// write: a text field, a list, a result label, a check box, the chosen option of a group.
std::optional<QString> shownValue(const QWidget *widget)
{
    if (const auto *text = qobject_cast<const QLineEdit *>(widget)) {
        // The field inside an editable list is written as the list.
        if (qobject_cast<const QComboBox *>(text->parentWidget()))
            return std::nullopt;
        return text->text();
    }
    if (const auto *list = qobject_cast<const QComboBox *>(widget))
        return list->currentText();
    if (const auto *shown = qobject_cast<const ResultLabel *>(widget))
        return shown->text();
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return box->isChecked() ? QStringLiteral("sì") : QStringLiteral("no");
    if (const auto *option = qobject_cast<const QRadioButton *>(widget)) {
        if (option->isChecked())
            return option->text();
    }
    return std::nullopt;
}

bool isResult(const QWidget *widget)
{
    return look::isResultField(widget) || qobject_cast<const ResultLabel *>(widget) ||
           widget->property(recordResultProperty).toBool();
}

} // namespace

record::Record CalculatorWindow::recordOf() const
{
    record::Record r{windowTitle(), services_.clock.now(), {}, {}};
    r.program = nameAndVersion();
    r.basis = resultBasis_;
    for (const QWidget *widget : findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(this))
            continue;
        const std::optional<QString> value = shownValue(widget);
        if (!value)
            continue;
        // The chosen option is "Scelta"; a check box is named by its caption, on one line; any
        // other field by the name its label gave it, or its own where no label stands beside it.
        QString name = qobject_cast<const QRadioButton *>(widget) ? QStringLiteral("Scelta")
                                                                  : widget->accessibleName();
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        if (name.isEmpty() && button)
            name = button->text();
        if (name.isEmpty())
            continue;
        const bool result = isResult(widget);
        record::Line line{record::labelOf(name), *value, widget->accessibleDescription()};
        line.confirmed = isConfirmedValue(widget, result);
        if (!line.confirmed && !result && isConfirmedDilution(widget)) {
            line.confirmed = true;
            line.confirmedAs = QStringLiteral("diluizione non standard confermata");
        }
        (result ? r.results : r.inputs) << line;
    }
    // A window whose values are judged by the care area names it first: the results shown
    // were judged by that area's ranges, and belong to it.
    if (findChild<QLabel *>(QStringLiteral("lblArea")))
        r.inputs.prepend(
            record::Line{QStringLiteral("Area"), careareas::name(careArea()).toString()});
    return r;
}

bool CalculatorWindow::isConfirmedValue(const QWidget *field, bool result) const
{
    // A value of its own, confirmed outside its usual range: an input judged alone (a pair of
    // values is not one; a dose judged by a drug's limits is judged with the list the drug was
    // chosen in), or a computed result judged under its name.
    const QString resultEnd = u' ' + field->accessibleName();
    return std::any_of(confirmed_.begin(), confirmed_.end(), [&](const Confirmation &c) {
        if (result)
            return c.id.startsWith(u"result ") && c.id.endsWith(resultEnd);
        return c.id.startsWith(u"value ") && !c.inputs.empty() && c.inputs.front() == field;
    });
}

bool CalculatorWindow::isConfirmedDilution(const QWidget *field) const
{
    // The amount and the volume of a dilution confirmed though it is not a drug's standard.
    return std::any_of(confirmed_.begin(), confirmed_.end(), [field](const Confirmation &c) {
        return c.id.startsWith(u"dilution ") && c.inputs.size() >= 2 &&
               (c.inputs[0] == field || c.inputs[1] == field);
    });
}

void CalculatorWindow::resultsComputed(QWidget *result)
{
    computedFrom_ = recordOf().inputs;
    computedAt_ = services_.clock.now();
    if (result) {
        result->setProperty(byHandProperty, false);
        return;
    }
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setProperty(byHandProperty, false);
}

void CalculatorWindow::calcolaPressed()
{
    // A result written again with the text it had is no change of its field, yet it was
    // computed from the inputs now shown; a message means the results were left or emptied.
    const int before = messagesShown_;
    cmdCalcola_Click();
    if (messagesShown_ == before) {
        resultsComputed();
        // Every result of the calculation is heard, those written again with the text they had
        // too: a screen reader hears the whole of it, not what happens to differ from before.
        for (QWidget *widget : findChildren<QWidget *>())
            if (isResult(widget))
                announceResult(widget);
    }
}

record::Record CalculatorWindow::currentRecord() const
{
    record::Record r = recordOf();
    r.resultsOutOfDate = r.inputs != computedFrom_;
    r.computedAt = computedAt_;
    for (const QLineEdit *field : findChildren<QLineEdit *>()) {
        if (!field->property(byHandProperty).toBool() || field->text().isEmpty() ||
            !field->isVisibleTo(this))
            continue;
        // The line of the field, or every result where the window writes the field inside
        // another's line (a unit beside its number).
        const QString label = record::labelOf(field->accessibleName());
        const bool own = std::any_of(r.results.cbegin(), r.results.cend(),
                                     [&](const record::Line &l) { return l.label == label; });
        for (record::Line &line : r.results)
            if (!own || line.label == label)
                line.byHand = true;
    }
    return r;
}

QString CalculatorWindow::recordText() const
{
    return record::text(currentRecord());
}

void CalculatorWindow::copyRecord() const
{
    QGuiApplication::clipboard()->setText(recordText());
}

void CalculatorWindow::buildControls(std::span<const layout::Control> rows)
{
    layout::build(this, rows, services_,
                  family_ == Family::Panel ? layout::TabNumbering::WithinContainer
                                           : layout::TabNumbering::AcrossWindow);
    for (const layout::Control &row : rows) {
        if (row.notes.recordResult)
            control<QWidget>(row.name)->setProperty(recordResultProperty, true);
    }
    adoptStandardButtons();
}

void CalculatorWindow::adoptStandardButtons()
{
    using Handler = void (CalculatorWindow::*)();
    // In the order of StandardButton.
    const Handler handlers[] = {
        &CalculatorWindow::calcolaPressed,  &CalculatorWindow::cmdPulisci_Click,
        &CalculatorWindow::cmdNote_Click,   &CalculatorWindow::cmdStampa_Click,
        &CalculatorWindow::cmdChiudi_Click,
    };
    for (std::size_t which = 0; which < buttons_.size(); ++which) {
        const QString name = QString::fromLatin1(buttonNames[which]);
        QPushButton *button = findChild<QPushButton *>(name, Qt::FindDirectChildrenOnly);
        if (!button || button == buttons_[which])
            continue;
        buttons_[which] = button;
        connect(button, &QPushButton::clicked, this, handlers[which]);
    }
}

void CalculatorWindow::nameField(QLabel *label, QWidget *field)
{
    layout::nameControl(label, field);
}

void CalculatorWindow::showMessage(const QString &text, MessageIcon icon)
{
    ++messagesShown_;
    services_.messages.show(this, text, icon);
}

void CalculatorWindow::showGroup(std::span<QWidget *const> shown, std::span<QWidget *const> hidden)
{
    for (QWidget *control : hidden)
        control->setVisible(false);
    for (QWidget *control : shown)
        control->setVisible(true);
}

void ResultWidget::clear() const
{
    if (field_)
        field_->clear();
    else if (auto *result = qobject_cast<ResultLabel *>(label_))
        result->setResult(QString()); // and a screen reader hears that it went
    else if (label_)
        label_->clear();
}

void CalculatorWindow::fail(const QString &message, std::initializer_list<ResultWidget> results,
                            const QLineEdit *field)
{
    for (const ResultWidget &result : results)
        result.clear();
    showMessage(message, MessageIcon::Exclamation);
    focusOnField(field ? field : firstNamedIn(message));
}

const QLineEdit *CalculatorWindow::firstNamedIn(const QString &message) const
{
    const QLineEdit *first = nullptr;
    qsizetype at = -1;
    for (const QLineEdit *input : findChildren<QLineEdit *>()) {
        if (!input->isVisible() || !input->isEnabled() || input->isReadOnly() ||
            look::isResultField(input) || input->accessibleName().isEmpty())
            continue;
        const qsizetype found = message.indexOf(clauses::field(input->accessibleName()));
        if (found >= 0 && (at < 0 || found < at)) {
            first = input;
            at = found;
        }
    }
    return first;
}

void CalculatorWindow::askToFill(const QString &message, MessageIcon icon,
                                 std::initializer_list<const QLineEdit *> fields)
{
    showMessage(message, icon);
    for (const QLineEdit *field : fields)
        if (field->text().isEmpty())
            return focusOnField(field);
}

void CalculatorWindow::fail(const FieldReader &in, std::initializer_list<ResultWidget> results)
{
    fail(in.message(), results, in.failedField());
}

void CalculatorWindow::focusOnField(const QLineEdit *field)
{
    // The reader judges the window's own fields. The next key the nurse types replaces the
    // text that was refused or questioned.
    auto *own = const_cast<QLineEdit *>(field);
    if (!own || !own->isVisible() || own->window() != this)
        return;
    own->setFocus(Qt::OtherFocusReason);
    own->selectAll();
}

FieldReader CalculatorWindow::reader() const
{
    return FieldReader(services_.numbers, careArea());
}

careareas::Area CalculatorWindow::careArea() const
{
    return services_.careArea ? services_.careArea->area() : careareas::Area::Adults;
}

void CalculatorWindow::applyCareArea()
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblArea")))
        label->setText(layout::careAreaCaption(services_));
    // A value confirmed as right for one area may be a slip in another: it is asked again.
    confirmed_.clear();
    careAreaChanged();
}

bool CalculatorWindow::accepted(const FieldReader &in, std::initializer_list<ResultWidget> results)
{
    const auto &judgements = in.judgements();
    std::vector<ranges::Judged> judged;
    for (const FieldReader::Judgement &j : judgements) {
        const bool known = std::any_of(confirmed_.begin(), confirmed_.end(),
                                       [&j](const Confirmation &c) { return c.id == j.id; });
        judged.push_back({j.verdict, known});
    }
    const ranges::Decision decision = ranges::decide(judged);
    switch (decision.step) {
    case ranges::Decision::Step::Show:
        return true;
    case ranges::Decision::Step::Refuse:
        fail(judgements[decision.refused].refusal, results, judgements[decision.refused].field);
        return false;
    case ranges::Decision::Step::Ask:
        break;
    }
    QStringList lines;
    bool pair = false;
    for (const std::size_t i : decision.asked) {
        lines << judgements[i].question;
        pair = pair || judgements[i].pair;
    }
    // While the question is open, assistive technology may still change the window behind it:
    // an answer given to other inputs than those asked about confirms nothing and shows
    // nothing, and the next Calcola asks again.
    const QList<record::Line> asked = recordOf().inputs;
    const bool yes =
        services_.messages.ask(this, ranges::question(lines, pair), MessageIcon::Exclamation);
    if (yes && recordOf().inputs != asked) {
        for (const ResultWidget &result : results)
            result.clear();
        return false;
    }
    if (!yes) {
        for (const ResultWidget &result : results)
            result.clear();
        focusOnField(judgements[decision.asked.front()].field);
        return false;
    }
    for (const std::size_t i : decision.asked)
        confirmed_.push_back({judgements[i].id, judgements[i].inputs});
    return true;
}

void CalculatorWindow::refusedLongText(QLineEdit *field)
{
    const QString name = field->accessibleName();
    const QString where =
        name.isEmpty() ? QString() : QStringLiteral(" in ") + clauses::field(name);
    showMessage(QStringLiteral("Il testo inserito%1 è troppo lungo: un campo contiene al massimo "
                               "%2 caratteri. Il campo non è stato cambiato.")
                    .arg(where)
                    .arg(wholetext::maxLength),
                MessageIcon::Exclamation);
}

void CalculatorWindow::cmdStampa_Click()
{
    // One print at a time per window: until it has ended, Stampa is greyed and the window shows
    // the busy cursor, while it and every other window go on working.
    if (printing_)
        return;
    // Under the window's image: what the record says of results that are not current, the
    // title, the time and the program, the care area, then the formulas behind the results and
    // each value confirmed outside its usual range, as the record writes them. A result that is
    // not current is not written there.
    const record::Record shown = currentRecord();
    const QStringList warnings = record::warnings(shown);
    QStringList footer = warnings;
    footer << printing::footerLine(windowTitle(), services_.clock.now());
    // The care area the values were judged by, as the record's first line gives it.
    if (findChild<QLabel *>(QStringLiteral("lblArea")) && !shown.inputs.isEmpty())
        footer << record::inputLine(shown.inputs.front());
    if (!shown.basis.isEmpty())
        footer << shown.basis;
    if (!shown.limits.isEmpty())
        footer << shown.limits;
    for (const record::Line &input : shown.inputs)
        if (input.confirmed)
            footer << record::inputLine(input);
    if (!shown.resultsOutOfDate)
        for (const record::Line &result : shown.results)
            if (result.confirmed && !result.byHand)
                footer << record::resultLine(result);
    printing::Page page{grab().toImage(), footer.join(u'\n')};
    printing_ = true;
    setCursor(Qt::BusyCursor);
    if (QPushButton *stampa = standardButton(StandardButton::Stampa)) {
        const bool hadFocus = stampa->hasFocus();
        stampa->setEnabled(false);
        if (hadFocus)
            focusAfterStampa_ = focusWidget();
    }
    // The window may be closed, and so deleted, before its print ends: the message still says
    // what became of the page.
    services_.printer.print(std::move(page), [window = QPointer<CalculatorWindow>(this),
                                              &services = services_,
                                              title = windowTitle()](const PrintOutcome &outcome) {
        if (window)
            window->printEnded(outcome);
        else
            printing::report(services.messages, services.printer, nullptr, outcome, title);
    });
}

void CalculatorWindow::printEnded(const PrintOutcome &outcome)
{
    printing_ = false;
    unsetCursor();
    if (QPushButton *stampa = standardButton(StandardButton::Stampa)) {
        stampa->setEnabled(true);
        // Greying the button moved the focus on; it comes back if the user has not moved it.
        if (focusAfterStampa_ && focusWidget() == focusAfterStampa_)
            stampa->setFocus();
        focusAfterStampa_.clear();
    }
    printing::report(services_.messages, services_.printer, this, outcome, windowTitle());
}

void CalculatorWindow::cmdChiudi_Click()
{
    close();
    Q_EMIT launcherRequested();
}
