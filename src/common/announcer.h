#pragma once

#include <QPointer>
#include <QWidget>

// Makes a result heard when it appears. After Calcola the focus stays on the button and the
// result fields are no keyboard stops, so a screen reader would not read a new result by itself.
// Each window that shows results has one announcer, never shown, which a screen reader sees as
// a notification: at the end of each event in which the program wrote results, while the focus
// was elsewhere, it announces the name and the text of every one that is not empty, together.
class ResultAnnouncer final : public QWidget
{
    Q_OBJECT
public:
    // The announcer of `window`, made at the first call.
    static ResultAnnouncer *of(QWidget *window);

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
    QString announcement_;
};

// The program has written the result field or label `result`.
void announceResult(QWidget *result);
