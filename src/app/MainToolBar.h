#pragma once

#include <QPixmap>
#include <QWidget>

namespace orlendo {

class HoverPicture;

// The toolbar (`pnlTool`): nine picture buttons from the left, the toolbar
// picture stretched over the rest of the bar.
class MainToolBar : public QWidget {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 113;

    HoverPicture* Img_HomePage;
    HoverPicture* Img_KaoSTK;
    HoverPicture* Img_KaoSTG;
    HoverPicture* Img_MySC;
    HoverPicture* imgStimulationTest;
    HoverPicture* ImgPeopleMachine;
    HoverPicture* Img_ProblemSearch;
    HoverPicture* Img_ErrorProblem;
    HoverPicture* Img_SoftUpdate;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HoverPicture* addPicture(const QString& name, const QString& caption);

    QPixmap m_fill;
    int m_nextLeft = 0;
};

} // namespace orlendo
