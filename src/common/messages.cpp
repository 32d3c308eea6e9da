#include "common/messages.h"

#include <QMessageBox>

QString withLineBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

void BoxMessageService::show(QWidget *parent, const QString &text, MessageIcon icon)
{
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning};
    QMessageBox box(icons[int(icon)], messageTitle(), withLineBreaks(text), QMessageBox::Ok,
                    parent);
    // Texts may quote what the user typed: never let that be taken for markup.
    box.setTextFormat(Qt::PlainText);
    // The icon tells a warning from a notice; say it to screen readers too.
    static const QString iconNames[] = {QString(), QStringLiteral("Informazione"),
                                        QStringLiteral("Attenzione")};
    if (auto *iconLabel = box.findChild<QWidget *>(QStringLiteral("qt_msgboxex_icon_label")))
        iconLabel->setAccessibleName(iconNames[int(icon)]);
    box.exec();
}
