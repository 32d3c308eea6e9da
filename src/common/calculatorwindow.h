#pragma once

#include "common/appwindow.h"
#include "common/fieldreader.h"
#include "common/messages.h"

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

struct ButtonPlace
{
    StandardButton button;
    QRect rect; // pixels, from look::rectPt
};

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
// builds its own controls in its constructor and implements the handlers of its buttons.
class CalculatorWindow : public AppWindow
{
    Q_OBJECT
public:
    CalculatorWindow(const Services &services, Family family, const QString &name,
                     const QString &title, double widthPt, double heightPt);

    Family family() const { return family_; }

    // Makes `label` the visible name of `field`, for the keyboard and for screen readers.
    static void nameField(QLabel *label, QWidget *field);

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

    // Creates the window's standard buttons, in the keyboard order Calcola, Stampa, Note,
    // Pulisci, Chiudi, whatever order `places` lists them in.
    void addStandardButtons(std::initializer_list<ButtonPlace> places, const QFont &font);
    QPushButton *standardButton(StandardButton which) const { return buttons_[int(which)]; }

    QLineEdit *addTextField(const QString &name, const QRect &rect, const QFont &font,
                            Qt::Alignment alignment = Qt::AlignLeft);
    QLineEdit *addResultField(const QString &name, const QRect &rect, const QFont &font,
                              Qt::Alignment alignment = Qt::AlignLeft);
    QLabel *addLabel(const QString &name, const QString &text, const QRect &rect, const QFont &font,
                     Qt::Alignment alignment = Qt::AlignLeft);

    // Two display groups on the same spot, such as the two variants of a window: hides the
    // controls of `hidden`, then shows those of `shown`, each in its given order.
    static void showGroup(std::span<QWidget *const> shown, std::span<QWidget *const> hidden);

    void showMessage(const QString &text, MessageIcon icon);
    // A computation that could not be carried out: its result fields are emptied first, so
    // that no earlier result stands beside the message, then the message is shown.
    void fail(const QString &message, std::initializer_list<ResultWidget> results);
    FieldReader reader() const;
    // Weighs the judgements of `in` once the computation has its result: an impossible value is
    // refused as fail() does; unusual values not yet confirmed are asked about at once, and
    // after «No» the results are emptied and the first of them is focused with its text
    // selected. True when the result may be shown. A value confirmed with «Sì» is not asked
    // about again until the text of a field it was judged from changes.
    bool accepted(const FieldReader &in, std::initializer_list<ResultWidget> results);
    const Services &services() const { return services_; }

    void showEvent(QShowEvent *event) override;

private:
    void printEnded(const PrintOutcome &outcome);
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
    std::array<QPushButton *, 5> buttons_{};
};
