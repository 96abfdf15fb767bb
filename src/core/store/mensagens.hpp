#pragma once
// Message service: texts by six-digit code from CB_MENSAGENS, placeholders
// "#1".."#4" and "##" line breaks, shown through the interaction interface.
#include "base/interacao.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SQLite { class Statement; }

namespace velt {

class Banco;

class ServicoMensagens {
public:
    ServicoMensagens(Banco& banco, Interacao& interacao);
    ~ServicoMensagens();

    // Raw text of a message; the fallback text when the code is missing.
    std::string ObtemMensagem(const std::string& codigo);
    // Expanded text: every "#n" replaced by argument n, then "##" by a line break.
    std::string TextoMensagem(const std::string& codigo, const std::vector<std::string>& argumentos = {});

    // Shows a message and returns the answer (Resposta::SemResposta when no box was shown).
    // Mode "VP" only expands the text (see TextoMensagem). The title argument does not
    // reach the screen: the application title is the caption.
    int ExibeMensagem(const std::string& codigo, int botoes, const std::string& titulo = {},
                      const std::vector<std::string>& argumentos = {}, const std::string& modo = {});

    Interacao& interacao() { return *interacao_; }
    // Sends the messages to `outra` until the returned value is destroyed
    // (an operation over many declarations keeps what each one says).
    class Desvio {
    public:
        Desvio(ServicoMensagens& s, Interacao& outra) : s_(s), anterior_(s.interacao_) { s.interacao_ = &outra; }
        ~Desvio() { s_.interacao_ = anterior_; }
        Desvio(const Desvio&) = delete;
        Desvio& operator=(const Desvio&) = delete;

    private:
        ServicoMensagens& s_;
        Interacao* anterior_;
    };
    const std::string& tituloAplicacao() const { return tituloAplicacao_; }

    // The main window's state, consulted while a message is shown.
    std::function<bool()> emEdicao = [] { return false; };  // interaction mode "Edicao"
    std::function<void(bool)> habilitaControles = [](bool) {};
    bool mensagemHabilitada = true;  // forms lower it while they load
    bool exibindoMensagem() const { return exibindo_; }

private:
    Banco& banco_;
    Interacao* interacao_;
    std::string tituloAplicacao_ = " VELT 2008";
    bool exibindo_ = false;
    std::unique_ptr<SQLite::Statement> consulta_;
};

// Replaces every occurrence of "#n" by argument n (n from 1), then "##" by a line break.
std::string ExpandeMensagem(std::string texto, const std::vector<std::string>& argumentos);

}  // namespace velt
