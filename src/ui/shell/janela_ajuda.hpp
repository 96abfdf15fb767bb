#pragma once
// The program's own help window: the help file of the program folder, one
// anchor per topic number.
#include <QDialog>

#include <filesystem>

class QTextBrowser;

namespace velt::ui {

class JanelaAjuda : public QDialog {
    Q_OBJECT
public:
    JanelaAjuda(QWidget* pai, const std::filesystem::path& arquivo);
    // Shows the topic (0: the contents).
    void mostraTopico(int topico);
    int topico() const { return topico_; }
    QTextBrowser* navegador() const { return texto_; }

private:
    QTextBrowser* texto_;
    std::filesystem::path arquivo_;
    int topico_ = -1;
};

}  // namespace velt::ui
