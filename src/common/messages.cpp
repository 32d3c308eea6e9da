#include "common/messages.h"

#include <QMessageBox>
#include <QPushButton>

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

namespace {

// A box in the form every message takes: the title, plain text and the icon named for screen
// readers.
void prepare(QMessageBox &box, const QString &text, MessageIcon icon)
{
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning};
    box.setWindowTitle(messageTitle());
    box.setIcon(icons[int(icon)]);
    // Texts may quote what the user typed: never let that be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineBreaks(text));
    // The icon tells a warning from a notice; say it to screen readers too.
    static const QString iconNames[] = {QString(), QStringLiteral("Informazione"),
                                        QStringLiteral("Attenzione")};
    if (auto *iconLabel = box.findChild<QWidget *>(QStringLiteral("qt_msgboxex_icon_label")))
        iconLabel->setAccessibleName(iconNames[int(icon)]);
}

} // namespace

void BoxMessageService::show(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox box(parent);
    prepare(box, text, icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool BoxMessageService::ask(QWidget *parent, const QString &text, MessageIcon icon)
{
    QMessageBox box(parent);
    prepare(box, text, icon);
    // Qt's own captions are English without a translation: the buttons get their Italian ones.
    QPushButton *yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
