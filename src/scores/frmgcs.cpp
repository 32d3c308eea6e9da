#include "scores/frmgcs.h"

#include "common/completingcombo.h"
#include "common/look.h"
#include "common/numbers.h"
#include "common/resultlabel.h"
#include "scores/gcs.h"

#include <QLabel>
#include <QLineEdit>

using look::rectPt;
using scores::GlasgowResponse;

namespace {

QStringList entryTexts(GlasgowResponse response)
{
    QStringList texts;
    for (const scores::ScoredEntry &entry : scores::glasgowEntries(response))
        texts << entry.text.toString();
    texts << scores::glasgowNotTestable.toString();
    return texts;
}

QString bestEntry(GlasgowResponse response)
{
    return scores::glasgowEntries(response).front().text.toString();
}

} // namespace

FrmGCS::FrmGCS(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGCS"),
                       QStringLiteral("Calcolo Glasgow Coma Scale"), 204, 197.25)
{
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);
    const QFont list = look::font(look::Face::Tahoma, 8.25);

    // Created in the keyboard order: the three lists, then the buttons.
    cboOcchi = look::placed(new CompletingComboBox(this), QStringLiteral("cboOcchi"),
                            rectPt(11.99, 24.01, 174.02, 18.0), list);
    cboVoce = look::placed(new CompletingComboBox(this), QStringLiteral("cboVoce"),
                           rectPt(11.99, 65.99, 174.02, 18.0), list);
    cboMovimento = look::placed(new CompletingComboBox(this), QStringLiteral("cboMovimento"),
                                rectPt(11.99, 108.0, 174.02, 18.0), list);
    addStandardButtons({{StandardButton::Stampa, rectPt(11.99, 168.01, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(72.0, 168.01, 54.0, 18.0)},
                        {StandardButton::Chiudi, rectPt(137.99, 168.01, 48.02, 18.0)}},
                       normal);

    nameField(addLabel(QStringLiteral("lblOcchi"), QStringLiteral("Apertura occhi"),
                       rectPt(11.99, 11.99, 78.01, 11.99), normal),
              cboOcchi);
    nameField(addLabel(QStringLiteral("lblVoce"), QStringLiteral("Risposta vocale"),
                       rectPt(11.99, 54.0, 78.01, 11.96), normal),
              cboVoce);
    nameField(addLabel(QStringLiteral("lblMovimento"), QStringLiteral("Risposta motoria"),
                       rectPt(11.99, 96.01, 78.01, 11.96), normal),
              cboMovimento);
    txtPunti = addResultField(QStringLiteral("txtPunti"), rectPt(101.99, 137.99, 36.0, 18.0), bold);
    nameField(addLabel(QStringLiteral("lblPunteggio"), QStringLiteral("Punteggio ="),
                       rectPt(36.0, 144.0, 60.01, 11.99), bold),
              txtPunti);
    // The components as the record writes them, in the room right of the total. Not a stop of
    // the keyboard: a screen reader finds it by its name.
    lblComponenti = look::placed(new ResultLabel(this), QStringLiteral("lblComponenti"),
                                 rectPt(141.99, 137.99, 56.01, 18.0), list);
    lblComponenti->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblComponenti->setAccessibleName(QStringLiteral("Componenti"));

    connect(cboOcchi, &QComboBox::editTextChanged, this, &FrmGCS::cboOcchi_Change);
    connect(cboVoce, &QComboBox::editTextChanged, this, &FrmGCS::cboVoce_Change);
    connect(cboMovimento, &QComboBox::editTextChanged, this, &FrmGCS::cboMovimento_Change);
}

void FrmGCS::UserForm_Activate()
{
    // The presets go into the still empty lists, each a change of its own (4, 9, then 15);
    // the entries follow and leave the texts as they are.
    cboOcchi->setEditText(bestEntry(GlasgowResponse::Eye));
    cboVoce->setEditText(bestEntry(GlasgowResponse::Verbal));
    cboMovimento->setEditText(bestEntry(GlasgowResponse::Motor));
    cboOcchi->addEntries(entryTexts(GlasgowResponse::Eye));
    cboVoce->addEntries(entryTexts(GlasgowResponse::Verbal));
    cboMovimento->addEntries(entryTexts(GlasgowResponse::Motor));
}

void FrmGCS::cboOcchi_Change()
{
    AggiornaPunteggio();
}

void FrmGCS::cboVoce_Change()
{
    AggiornaPunteggio();
}

void FrmGCS::cboMovimento_Change()
{
    AggiornaPunteggio();
}

void FrmGCS::AggiornaPunteggio()
{
    const scores::GlasgowScore score = scores::glasgowScore(
        cboOcchi->currentText(), cboVoce->currentText(), cboMovimento->currentText());
    // No total from a response not tested or not one of the entries: the components say which.
    txtPunti->setText(score.total ? numbers::showWhole(*score.total) : QString());
    lblComponenti->setResult(score.components);
}

record::Record FrmGCS::recordOf() const
{
    // The components are written after the total, in brackets, as the record reports them.
    record::Record r = CalculatorWindow::recordOf();
    const QString components = record::labelOf(lblComponenti->accessibleName());
    r.results.removeIf([&](const record::Line &line) { return line.label == components; });
    for (record::Line &result : r.results)
        result.detail = lblComponenti->text();
    return r;
}

void FrmGCS::cmdNote_Click()
{
    showMessage(QStringLiteral("Il punteggio va da 3 a 15.\r"
                               "3 è il peggiore punteggio, mentre 15 è il miglior punteggio.\r"
                               "\r"
                               "Da 9 a 12 = moderata lesione cerebrale,\r"
                               "Un punteggio di 8, o inferiore, indica\r"
                               "una severa lesione cerebrale - coma\r"
                               "\r"
                               "E' importante dare un punteggio completto\r"
                               "per esempio: Occhi3-Voce4-Movimenti2\r"
                               "piuttosto che dire GCS = 9, che ha\r"
                               "poco significato\r"
                               "\r"
                               "NT = non valutabile (es. paziente intubato): senza totale\r"),
                MessageIcon::None);
}
