#pragma once
// The pending-item store: one row of ERRO_PENDENCIA per finding, with its
// message (text, class, line) from CB_MENSAGENS and the form's description.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace SQLite {
class Statement;
}

namespace velt {

class Banco;
class Dicionario;

// Item classes stored in In_Mensagem.
inline constexpr const char* ClasseErro = "2";
inline constexpr const char* ClasseAviso = "4";

// The text that locates an item for the reader: "Linha " and a line number,
// possibly preceded by the sequence text and " - ". Lines are written with at
// least two digits, except on form "10".
std::string MontaSequencia(const std::string& sequencia, int linhaMensagem, int linhaDada, const std::string& ficha);

// A message text with the first "#1" replaced by the first argument, then the
// first "#2" by the second.
std::string PreencheArgumentos(std::string texto, const std::string& arg1, const std::string& arg2);

// Where an item points and what it says besides its message.
struct LocalPendencia {
    std::string sequencia;
    std::optional<int> linha;
    std::optional<int> coluna;
    std::string estabelecimento;
    std::string arg1, arg2;

    LocalPendencia() = default;
    LocalPendencia& comSequencia(std::string s) {
        sequencia = std::move(s);
        return *this;
    }
    LocalPendencia& naLinha(std::optional<int> n) {
        linha = n;
        return *this;
    }
    LocalPendencia& naColuna(std::optional<int> n) {
        coluna = n;
        return *this;
    }
    LocalPendencia& doEstabelecimento(std::string e) {
        estabelecimento = std::move(e);
        return *this;
    }
    LocalPendencia& comArgumentos(std::string a1, std::string a2 = {}) {
        arg1 = std::move(a1);
        arg2 = std::move(a2);
        return *this;
    }
};

class RegistroPendencias {
public:
    RegistroPendencias(Banco& banco, const Dicionario& dicionario);
    ~RegistroPendencias();

    // Records one item of `ficha` (form number).
    void IncluiPendencia(const std::string& codigo, const std::string& ficha, const LocalPendencia& local = {});
    void IncluiPendencia(const std::string& codigo, const std::string& ficha, const std::string& sequencia,
                         std::optional<int> linha, std::optional<int> coluna, const std::string& estabelecimento,
                         const std::string& arg1, const std::string& arg2) {
        IncluiPendencia(codigo, ficha,
                        LocalPendencia()
                            .comSequencia(sequencia)
                            .naLinha(linha)
                            .naColuna(coluna)
                            .doEstabelecimento(estabelecimento)
                            .comArgumentos(arg1, arg2));
    }
    // Deletes every item recorded with the code.
    void ExcluiPendencias(const std::string& codigo);

    // Items recorded through this store (deletions subtracted), and of them the
    // errors and the warnings.
    int incluidas() const { return incluidas_; }
    int erros() const { return erros_; }
    int avisos() const { return incluidas_ - erros_; }

private:
    struct Mensagem {
        std::string texto;
        std::string classe;
        int linha = 0;
    };
    const Mensagem* mensagem(const std::string& codigo);
    bool ehErro(const std::string& codigo);  // the class an item of the code gets
    const std::pair<std::string, std::string>& atributosFicha(const std::string& ficha);

    Banco& banco_;
    const Dicionario& dicionario_;
    std::map<std::string, Mensagem> mensagens_;
    std::map<std::string, std::pair<std::string, std::string>> fichas_;  // description, folder
    std::unique_ptr<SQLite::Statement> insere_;
    int incluidas_ = 0;
    int erros_ = 0;
};

// Empties ERRO_PENDENCIA.
void LimpaPendencias(Banco& banco);

}  // namespace velt
