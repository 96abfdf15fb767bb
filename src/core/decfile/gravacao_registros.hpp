#pragma once
// The declaration file of one write, built in memory: lines are checked,
// coded and appended; the header is put at byte 1 at the end.
#include <map>
#include <string>

#include "base/integridade.hpp"

namespace velt {

class Interacao;

inline constexpr std::size_t kTamanhoCabecalho = 376;  // 364 characters, code, line end
inline constexpr const char* kTituloGravarDeclaracao = "Gravar Declaração";

class ArquivoKVB {
public:
    // `tamanhos`: Nu_Tamanho_Registro by form number (DIC_FICHAS).
    ArquivoKVB(Interacao& ui, std::map<std::string, int> tamanhos);

    // Start of a write: no lines, running value 0, bytes 1 to 376 kept for the header.
    void Reinicia();

    // Checks the characters, appends the code, checks the length of form
    // records and appends the line (Grava_Registro_KVB). False after its message.
    bool Grava_Registro_KVB(std::string texto, const std::string& ficha);

    // The header at byte 1: characters checked, its code computed over the first
    // eight characters of the file name, the tag and the content, outside the chain.
    bool GravaCabecalho(std::string conteudo, const std::string& oitoCaracteresNome);

    // Room for `bytes` more (a form's rows times its record length), growing geometrically.
    void reserva(std::size_t bytes);

    const std::string& conteudo() const { return conteudo_; }
    std::string& conteudo() { return conteudo_; }
    std::size_t PosicaoGravacao() const { return conteudo_.size() + 1; }
    int ContaRegistros() const { return contaRegistros_; }
    const CadeiaIntegridade& cadeia() const { return cadeia_; }

private:
    Interacao& ui_;
    std::map<std::string, int> tamanhos_;
    std::string conteudo_;
    int contaRegistros_ = 0;
    CadeiaIntegridade cadeia_;
};

// The program's own four-character tag of the header code.
inline constexpr const char* kEtiquetaCabecalho = "VL08";

// Code of a header line: first eight characters of the file name + tag + content.
std::string CodigoCabecalho(std::string_view conteudo, std::string_view oitoCaracteresNome);

}  // namespace velt
