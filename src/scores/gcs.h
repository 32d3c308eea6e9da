#pragma once

#include "scores/scoredentry.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <span>

namespace scores {

// The three responses of the Glasgow Coma Scale, each scored from a list of its own.
enum class GlasgowResponse { Eye, Verbal, Motor };

// The scored entries of one response's list, in list order (best first), with their points.
std::span<const ScoredEntry> glasgowEntries(GlasgowResponse response);

// The last entry of every list: the response could not be tested (eyes closed by swelling, an
// intubated patient, paralysis). It has no points; the record writes it "NT".
inline constexpr QStringView glasgowNotTestable = u"Non valutabile (NT)";

// What one list says of its response.
struct GlasgowComponent
{
    enum class State {
        Scored,      // one of its scored entries: `points` holds them
        NotTestable, // the not-testable entry
        Unknown,     // a text that is none of its entries, the empty one included
    };
    State state = State::Unknown;
    qint16 points = 0; // only when Scored
};

GlasgowComponent glasgowComponent(GlasgowResponse response, QStringView text);

// The scale as it is reported: the total, only when all three responses are scored (3 to 15),
// and the components as the record writes them, "E4 V5 M6", "E4 VNT M6", "E4 V? M6".
struct GlasgowScore
{
    std::optional<qint16> total;
    QString components;
    // Why there is no total, as a screen reader says it: each response without points, by its
    // letter, "V non valutabile" or "V non scelta dall'elenco", joined by commas; empty with a
    // total.
    QString whyNoTotal = {};
};

GlasgowScore glasgowScore(QStringView eye, QStringView verbal, QStringView motor);

} // namespace scores
