#pragma once

#include "common/appwindow.h"
#include "common/careareas.h"
#include "common/fieldreader.h"
#include "common/layout.h"
#include "common/messages.h"
#include "common/record.h"

#include <QPointer>

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
struct PrintOutcome;
struct Services;

// The two families of windows: they differ in fonts and frame, and the shell places them
// differently (standard windows centred on the screen, panel windows over the launcher).
enum class Family { Standard, Panel };

enum class StandardButton { Calcola, Pulisci, Note, Stampa, Chiudi };

// A result that a failure empties: a result field, or a label that shows a result.
class ResultWidget
{
public:
    // Implicit, so that a window lists its results as they are: {txtBMI, lblRisultato}.
    ResultWidget(QLineEdit *field) : field_(field) {}
    ResultWidget(QLabel *label) : label_(label) {}
    void clear() const;

private:
    QLineEdit *field_ = nullptr;
    QLabel *label_ = nullptr;
};

// What every calculator window shares: the frame and fonts of its family, the standard buttons
// with Stampa and Chiudi, result fields, reading number fields, messages and failures. A window
// makes its controls from its layout table in its constructor and implements the handlers of
// its buttons.
class CalculatorWindow : public AppWindow
{
    Q_OBJECT
public:
    CalculatorWindow(const Services &services, Family family, const QString &name,
                     const QString &title, double widthPt, double heightPt);

    Family family() const { return family_; }

    // Makes `label` the visible name of `field`, for the keyboard and for screen readers.
    static void nameField(QLabel *label, QWidget *field);

    // The window as the record writes it, and putting it on the clipboard: what Ctrl+C does
    // where no text is selected in a field, and the entry «Copia» of the window's menu.
    QString recordText() const;
    void copyRecord() const;
    // The record as the rule for what is current writes it, for the clipboard and the page
    // alike: the results shown are the window's only if it computed them from the inputs shown
    // now; a result typed or edited by hand is marked as such.
    record::Record currentRecord() const;

    // The care area in force has changed: the area label shows the new one, no value confirmed
    // under the old area stands confirmed, and the window refreshes what depends on the area.
    void applyCareArea();

Q_SIGNALS:
    // Chiudi has closed the window: the launcher is to be shown.
    void launcherRequested();

protected:
    // The window's opening steps; run once per opening, when the window is first shown, never
    // on a later activation (a message box closing, a return from another window). A window
    // with opening steps overrides this with one call of its own handler, under the name of its
    // family: `Form_Load` for a standard window, `UserForm_Activate` for a panel window.
    virtual void openingSteps() {}

    virtual void cmdCalcola_Click() {}
    virtual void cmdPulisci_Click() {}
    virtual void cmdNote_Click() {}
    void cmdStampa_Click();
    void cmdChiudi_Click();

    // Makes the window's controls from its layout table (see common/layout.h), its tab column
    // numbered as the window's family numbers it, takes the standard buttons among them as its
    // own, and makes each text box whose row has the note recordResult a result of the record.
    void buildControls(std::span<const layout::Control> rows);
    // The control of the window named `name`; a missing one stops the program with its name.
    template <typename Widget> Widget *control(const char *name) const
    {
        return layout::find<Widget>(this, name);
    }

    // The standard button `which` among the window's controls, or nullptr where it has none.
    QPushButton *standardButton(StandardButton which) const { return buttons_[int(which)]; }

    // Two display groups on the same spot, such as the two variants of a window: hides the
    // controls of `hidden`, then shows those of `shown`, each in its given order.
    static void showGroup(std::span<QWidget *const> shown, std::span<QWidget *const> hidden);

    void showMessage(const QString &text, MessageIcon icon);
    // A computation that could not be carried out: its result fields are emptied first, so
    // that no earlier result stands beside the message, then the message is shown.
    // After the message the focus is on `field`, its text selected; where none is given, on
    // the input field the message names first.
    void fail(const QString &message, std::initializer_list<ResultWidget> results,
              const QLineEdit *field = nullptr);
    // The reader's message about the field it could not read, that field then focused.
    void fail(const FieldReader &in, std::initializer_list<ResultWidget> results);
    // Focuses `field` of this window, if it is shown, and selects its text.
    void focusOnField(const QLineEdit *field);
    // The message that asks for the empty fields among `fields`, then the focus on the first
    // of them.
    void askToFill(const QString &message, MessageIcon icon,
                   std::initializer_list<const QLineEdit *> fields);
    FieldReader reader() const;
    // Weighs the judgements of `in` once the computation has its result: an impossible value is
    // refused as fail() does, its field focused with its text selected; unusual values not yet
    // confirmed are asked about at once, and after «No» the results are emptied and the first
    // of them (for a result, the first input it was computed from) is focused with its text
    // selected. True when the result may be shown. A value confirmed with «Sì» is not asked
    // about again until the text of a field it was judged from changes.
    bool accepted(const FieldReader &in, std::initializer_list<ResultWidget> results);
    const Services &services() const { return services_; }
    // The care area whose ranges judge this window's values.
    careareas::Area careArea() const;
    // The care area has changed while the window is open: a window whose controls depend on
    // the area (a list of drugs) refreshes them here.
    virtual void careAreaChanged() {}

    // The inputs and results of the window, in the order they were made, each shown field
    // under its accessible name (the caption of its label, or its own where none stands beside
    // it) with its accessible description as its unit: text fields and lists with their text,
    // result labels, check boxes with "sì" or "no", and the chosen option of a group as
    // "Scelta". A result field, a result label or a text box noted as a result is a result,
    // anything else an input. A window whose record needs more overrides this and amends it.
    virtual record::Record recordOf() const;
    // The short line that the record writes after the results: the formulas or the score
    // behind them, with their sources.
    void setResultBasis(const QString &basis) { resultBasis_ = basis; }
    // The window has just computed its results from the inputs shown, though it may have left
    // each as it was: a window that computes live, on every change of its inputs, says so.
    void resultsAreCurrent() { resultsComputed(); }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // `field`, an input or a result, holds a value confirmed with «Sì» after a question about
    // its range.
    bool isConfirmedValue(const QWidget *field, bool result) const;
    // `field` holds the amount or the volume of a dilution confirmed with «Sì» though it differs
    // from the standard one of the drug chosen.
    bool isConfirmedDilution(const QWidget *field) const;

private:
    const QLineEdit *firstNamedIn(const QString &message) const;
    // Connects the standard buttons among the window's children to their handlers.
    void adoptStandardButtons();
    void printEnded(const PrintOutcome &outcome);
    // Calcola: the window's handler, after which results that it left as they were are taken
    // as computed from the inputs, unless it showed a message.
    void calcolaPressed();
    // The results shown were computed from the inputs as they are now: `result` alone, or all
    // of them (nullptr).
    void resultsComputed(QWidget *result = nullptr);
    void refusedLongText(QLineEdit *field);

    const Services &services_;
    Family family_;
    bool opened_ = false;
    bool printing_ = false;              // a print of this window has not ended yet
    QPointer<QWidget> focusAfterStampa_; // where the focus went when Stampa was greyed
    struct Confirmation
    {
        QString id;
        std::vector<const QLineEdit *> inputs;
    };
    std::vector<Confirmation> confirmed_;
    QString resultBasis_;
    std::array<QPushButton *, 5> buttons_{};
    // The inputs as the record writes them when the results shown were computed.
    QList<record::Line> computedFrom_;
    QDateTime computedAt_; // and when
    int messagesShown_ = 0;
};
