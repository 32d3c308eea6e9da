#include "scores/frmgcs.h"

#include "common/announcer.h"
#include "common/completingcombo.h"
#include "common/look.h"
#include "common/numbers.h"
#include "common/resultlabel.h"
#include "scores/gcs.h"

#include <QLabel>
#include <QLineEdit>

using scores::GlasgowResponse;

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft;

// Made in the keyboard order: the three lists, then the buttons; the labels, which take no
// focus, after them. The components stand in the room right of the total, as the record writes
// them: no stop of the keyboard, a screen reader finds them by their name.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"cboOcchi", Kind::CompletingList, nullptr, "", 11.99, 24.01, 174.02, 18.0, 0, tahoma8_25},
    {"cboVoce", Kind::CompletingList, nullptr, "", 11.99, 65.99, 174.02, 18.0, 1, tahoma8_25},
    {"cboMovimento", Kind::CompletingList, nullptr, "", 11.99, 108.0, 174.02, 18.0, 2, tahoma8_25},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 11.99, 168.01, 47.99, 18.0, 3, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 72.0, 168.01, 54.0, 18.0, 4, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 137.99, 168.01, 48.02, 18.0, 5, tahoma9},
    {"lblOcchi", Kind::Label, nullptr, "Apertura occhi", 11.99, 11.99, 78.01, 11.99, 6, tahoma9,
     left, {.names = "cboOcchi"}},
    {"lblVoce", Kind::Label, nullptr, "Risposta vocale", 11.99, 54.0, 78.01, 11.96, 8, tahoma9,
     left, {.names = "cboVoce"}},
    {"lblMovimento", Kind::Label, nullptr, "Risposta motoria", 11.99, 96.01, 78.01, 11.96, 7,
     tahoma9, left, {.names = "cboMovimento"}},
    {"txtPunti", Kind::ResultBox, nullptr, "", 101.99, 137.99, 36.0, 18.0, 10, tahoma9Bold, left},
    {"lblPunteggio", Kind::Label, nullptr, "Punteggio =", 36.0, 144.0, 60.01, 11.99, 9, tahoma9Bold,
     left, {.names = "txtPunti"}},
    {"lblComponenti", Kind::ResultLabel, nullptr, "", 141.99, 137.99, 56.01, 18.0, noTab,
     tahoma8_25, Qt::AlignLeft | Qt::AlignVCenter, {.accessibleName = "Componenti"}},
};
// clang-format on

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
    buildControls(rows);
    setResultBasis(QStringLiteral("Scala: Glasgow Coma Scale (Teasdale e Jennett, Lancet 1974)"));
    cboOcchi = control<CompletingComboBox>("cboOcchi");
    cboVoce = control<CompletingComboBox>("cboVoce");
    cboMovimento = control<CompletingComboBox>("cboMovimento");
    txtPunti = control<QLineEdit>("txtPunti");
    lblComponenti = control<ResultLabel>("lblComponenti");
    ResultAnnouncer::attach(lblComponenti, txtPunti, ResultAnnouncer::Part::Detail);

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
    ResultAnnouncer::setWhyEmpty(txtPunti, score.whyNoTotal);
    txtPunti->setText(score.total ? numbers::showWhole(*score.total) : QString());
    lblComponenti->setResult(score.components);
    // Computed from the texts as they stand, entries or not, even where nothing changed.
    resultsAreCurrent();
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
