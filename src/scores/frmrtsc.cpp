#include "scores/frmrtsc.h"

#include "common/choicecombo.h"
#include "common/look.h"
#include "common/numbers.h"
#include "scores/rts.h"

#include <QLabel>
#include <QLineEdit>

using look::rectPt;

namespace {

const QString noChoice = QStringLiteral("Scegli un valore");

// Fills `list` with the entries of `table` in their order and leaves it showing `noChoice`
// with no entry chosen. Adding to an empty list makes its first entry current, so the text is
// set after the entries; no choice is announced, so nothing is scored.
void fill(ChoiceComboBox *list, const scores::BandTable &table)
{
    for (const scores::ScoredEntry &band : table)
        list->addItem(band.text.toString());
    list->setCurrentIndex(-1);
    list->setEditText(noChoice);
}

} // namespace

FrmRTSC::FrmRTSC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmRTSC"),
                       QStringLiteral("Revised Trauma Score di Champion"), 257.25, 154.5)
{
    const QFont normal = look::font(look::Face::MsSansSerif, 8.25);
    const QFont label = look::font(look::Face::MsSansSerif, 9.75);
    const QFont bold = look::font(look::Face::MsSansSerif, 9.75, true);

    // Created in the keyboard order: the three lists, then the buttons.
    const auto list = [&](const char *name, double top) {
        return look::placed(new ChoiceComboBox(this), QString::fromLatin1(name),
                            rectPt(96, top, 150.75, 15.75), normal);
    };
    cboGCS = list("cboGCS", 6);
    cboSistolica = list("cboSistolica", 30);
    cboFR = list("cboFR", 54);
    addStandardButtons({{StandardButton::Stampa, rectPt(30, 126, 60.75, 18.75)},
                        {StandardButton::Note, rectPt(102, 126, 60.75, 18.75)},
                        {StandardButton::Chiudi, rectPt(174, 126, 54.75, 18.75)}},
                       normal);
    txtPunti = addResultField(QStringLiteral("txtPunti"), rectPt(168, 90, 30.75, 18.75), bold,
                              Qt::AlignHCenter);

    nameField(addLabel(QStringLiteral("lblGCS"), QStringLiteral("Glasgow Coma S."),
                       rectPt(6, 12, 84.75, 12.75), label, Qt::AlignRight),
              cboGCS);
    nameField(addLabel(QStringLiteral("lblSistolica"), QStringLiteral("Press.art. Sistolica"),
                       rectPt(6, 36, 84.75, 12.75), label, Qt::AlignRight),
              cboSistolica);
    nameField(addLabel(QStringLiteral("lblFR"), QStringLiteral("Freq. Respiratoria"),
                       rectPt(6, 60, 84.75, 12.75), label, Qt::AlignRight),
              cboFR);
    nameField(addLabel(QStringLiteral("lblPunti"), QStringLiteral("Punteggio"),
                       rectPt(90, 90, 66.75, 12.75), bold, Qt::AlignLeft),
              txtPunti);

    connect(cboGCS, &QComboBox::activated, this, &FrmRTSC::cboGCS_Click);
    connect(cboSistolica, &QComboBox::activated, this, &FrmRTSC::cboSistolica_Click);
    connect(cboFR, &QComboBox::activated, this, &FrmRTSC::cboFR_Click);
}

void FrmRTSC::Form_Load()
{
    fill(cboGCS, scores::gcsBands);
    fill(cboSistolica, scores::systolicBands);
    fill(cboFR, scores::respiratoryBands);
    txtPunti->clear();
}

void FrmRTSC::cboGCS_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::cboSistolica_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::cboFR_Click()
{
    AggiornaPunteggio();
}

void FrmRTSC::AggiornaPunteggio()
{
    // No score until every list holds one of its bands: one band alone is no score.
    const std::optional<qint16> score = scores::revisedTraumaScore(
        cboGCS->currentText(), cboSistolica->currentText(), cboFR->currentText());
    txtPunti->setText(score ? numbers::showWhole(*score) : QString());
}

void FrmRTSC::cmdNote_Click()
{
    showMessage(QStringLiteral("La pressione arteriosa sistolica è espressa in mmHg\r"
                               "La Frequenza respiratoria, in atti resp. al minuto\r"
                               "\r"
                               "Il punteggio max è 12. Uno score minore di 10 indica un trauma "
                               "severo.\r"
                               "\r"),
                MessageIcon::None);
}
