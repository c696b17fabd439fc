#pragma once

#include "candidate_lookup.h"
#include "twips_geometry.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class InstructionsPanel;

// The query window: an ID number and a ticket number in, the candidate's name
// and score text out. Each control's object name is its numbered name
// ("Text1(0)", "Command3", ...), by which tests and the README find it.
class QueryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit QueryWindow(QWidget *parent = nullptr);
    ~QueryWindow() override;

    TwipsGeometry &twipsGeometry() { return geometry_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    QLabel *addLabel(const char *name, const QString &text, const QRect &rect, const QFont &font,
                     bool red = false);
    QLineEdit *addTextBox(const char *name, const QRect &rect, const QFont &font);
    QPushButton *addButton(const char *name, const QString &text, const QRect &rect, const QFont &font);
    void orderTabs();

    void load();
    void placeOnScreen();
    void centreOnScreen();
    void showEntryState();
    void showResultState();

    void query();
    void startNewQuery();
    void toggleInstructions();
    void keepPanelDocked();
    void endProgram();

    InstructionsPanel &panel();
    void tell(const QString &text);

    search::CandidateLookup candidates_;
    TwipsGeometry geometry_;
    QPointer<InstructionsPanel> panel_;

    QLabel *bannerLabel = nullptr;
    QLabel *idLabel = nullptr;
    QLabel *ticketLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *scoreLabel = nullptr;
    QLabel *idMark = nullptr;
    QLabel *ticketMark = nullptr;
    QLabel *footerLabel = nullptr;
    QLineEdit *idBox = nullptr;
    QLineEdit *ticketBox = nullptr;
    QLineEdit *nameBox = nullptr;
    QLineEdit *scoreBox = nullptr;
    QPushButton *queryButton = nullptr;
    QPushButton *newQueryButton = nullptr;
    QPushButton *exitButton = nullptr;
    QPushButton *instructionsButton = nullptr;
    QTimer *dockTimer = nullptr;
};
