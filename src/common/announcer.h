#pragma once

#include <QPointer>
#include <QWidget>

// Makes a result heard when it appears. After Calcola the focus stays on the button and the
// result fields are no keyboard stops, so a screen reader would not read a new result by itself.
// Each window that shows results has one announcer, never shown, which a screen reader sees as
// a notification: at the end of each event in which the program wrote results, while the focus
// was elsewhere and the window was the active one, it announces every one of them that holds a
// value, together, in reading order. Each is heard as its name, its value, its unit, then
// what it is made of: «Punteggio 15, E4 V5 M6»; one without a value but with its parts says
// that it was not computed, and why: «Punteggio non calcolato: V non valutabile, E4 VNT M6».
class ResultAnnouncer final : public QWidget
{
    Q_OBJECT
public:
    // The announcer of `window`, made at the first call.
    static ResultAnnouncer *of(QWidget *window);

    // What a part shown beside a result is to it: its unit, or what the result is made of.
    enum class Part { Unit, Detail };
    // `part` is heard with `result`, never on its own: written, it makes `result` heard again.
    static void attach(QWidget *part, QWidget *result, Part kind);
    // Why `result` holds no value, said after "non calcolato"; empty when it holds one.
    static void setWhyEmpty(QWidget *result, const QString &why);

    // While alive, what the program writes into the window's results is no computation: a
    // result set back to its starting value is not heard.
    class Quiet
    {
    public:
        explicit Quiet(QWidget *window);
        ~Quiet();
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        QPointer<ResultAnnouncer> announcer_;
    };

    // The last announcement: the notification's name.
    const QString &announcement() const { return announcement_; }

Q_SIGNALS:
    void announced(const QString &text);
    // The program has just written `result`, while its inputs hold what it was computed from.
    void written(QWidget *result);

private:
    explicit ResultAnnouncer(QWidget *window);
    friend void announceResult(QWidget *result);
    void add(QWidget *result);
    void announce();

    QList<QPointer<QWidget>> pending_;
    bool scheduled_ = false;
    int quiet_ = 0;
    QString announcement_;
};

// The program has written the result field or label `result`.
void announceResult(QWidget *result);
