#pragma once

#include "testsupport.h"

#include <QObject>

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readSingle_data();
    void readSingle();
    void readInt16_data();
    void readInt16();
    void showFixed_data();
    void showFixed();
    void showPlain_data();
    void showPlain();
    void notFiniteShowsNothing();
    void toInt16_data();
    void toInt16();
    void decimalInsteadOfGroup_data();
    void decimalInsteadOfGroup();
    void conventionsFollowTheLocale();
};

class TestCommon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineBreaks_data();
    void lineBreaks();
    void quotedTextIsSafeAndShort();
    void realMessageBoxIsPlainTextWithBreaks();
    void realMessageBoxNamesItsIcon_data();
    void realMessageBoxNamesItsIcon();
    void fieldReaderReportsTheFirstBadField();
    void fieldReaderShowsTheDecimalSeparator_data();
    void fieldReaderShowsTheDecimalSeparator();
    void decimalTipsNameTheSeparator_data();
    void decimalTipsNameTheSeparator();
    void choiceListActsOnlyOnAChoice();
    void editableListsAreNamedByTheirLabels();
    void openingStepsRunOncePerOpening();
    void printingFailureLeavesTheWindowUnchanged();
    void onePrintAtATimePerWindow();
    void windowClosedWhilePrinting();
    void pageLineSaysWhatAndWhen();
    void pagePlacement_data();
    void pagePlacement();
    void missingPrintModuleIsReported();
    void textThatWouldBeCutIsRefused_data();
    void textThatWouldBeCutIsRefused();
    void resultFieldsAreSkippedByTab();
};
