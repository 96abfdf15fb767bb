#pragma once
// Shared test support: a scripted user and a throw-away program folder.
#include "shell/ambiente_sistema.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "base/moeda.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velt::teste {

// Answers questions from a script and records every message shown.
class InteracaoRoteirizada : public Interacao {
public:
    using Exibida = Mensagem;

    // Answers taken in order; when the script runs out, `padrao` is used.
    void roteiro(std::initializer_list<int> respostas) { respostas_.insert(respostas_.end(), respostas); }
    void respostaPadrao(int r) { padrao_ = r; }
    void cancelarApos(int passos) { cancelarApos_ = passos; }

    int exibe(const Mensagem& m) override;
    void progresso(const std::string& etapa, int atual, int total) override;
    bool cancelado() override;

    const std::vector<Exibida>& exibidas() const { return exibidas_; }
    std::vector<std::string> textos() const;
    std::vector<std::string> codigos() const;
    const std::vector<std::string>& etapas() const { return etapas_; }
    void limpa() { exibidas_.clear(); etapas_.clear(); }

private:
    std::deque<int> respostas_;
    int padrao_ = Resposta::Ok;
    int cancelarApos_ = -1;
    int passos_ = 0;
    std::vector<Exibida> exibidas_;
    std::vector<std::string> etapas_;
};

// A fresh program folder with copies of the pristine delivered files; removed at the end.
class PastaTemporaria {
public:
    explicit PastaTemporaria(bool comArquivosEntregues = true);
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::string arquivo(const std::string& nome) const { return (caminho_ / nome).string(); }

private:
    std::filesystem::path caminho_;
};

std::filesystem::path pastaPristina();

// A Brazilian desktop: pt_BR regional items, every font, a 1024-pixel screen, local disk.
class AmbienteTeste : public AmbienteSistema {
public:
    ItensRegionais itens = itensBrasileiros();
    bool fontes = true;
    std::string fonteAusente;
    int largura = 1024;
    bool rede = false;
    bool somenteLeitura = false;

    static ItensRegionais itensBrasileiros();
    ItensRegionais itensRegionais() override { return itens; }
    bool temFonte(const std::string& f) override { return fontes && f != fonteAusente; }
    int larguraTelaPixels() override { return largura; }
    bool pastaEmRede(const std::filesystem::path&) override { return rede; }
    bool pastaSomenteLeitura(const std::filesystem::path&) override { return somenteLeitura; }
};

// Runs `corpo` in a child process; returns its exit status (3 when it threw, -1 when killed).
// A test stops the child at an exact step with a transition hook that calls _exit.
int emProcessoFilho(const std::function<void()>& corpo);

// Runs the whole start-up on the folder.
std::unique_ptr<Programa> iniciaEm(const PastaTemporaria& pasta, Interacao& ui);
std::unique_ptr<Programa> iniciaEm(const PastaTemporaria& pasta, Interacao& ui, AmbienteSistema& amb);

// Amounts are stored as counts of ten-thousandths. Bruto("1.5") is "15000";
// MontantesEmBruto rewrites each number assigned to or compared with an amount
// column (Va_..., Linha_..., Pe_..., ...PercCalc) in `sql` the same way.
std::string Bruto(const std::string& valor);
Moeda Reais(const std::string& valor);  // "10.10" as an amount, to bind
std::string MontantesEmBruto(const std::string& sql);

}  // namespace velt::teste
