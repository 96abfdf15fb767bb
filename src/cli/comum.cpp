/*
 * Shared plumbing for the subcommands: a registry filled during static initialization, the
 * declaration selector options, program start-up, the mapping of outcomes to exit codes, and JSON
 * output. inicia keeps the started program in one function-local shared pointer. textoDaFalha and
 * codigoDoFim read that pointer later and encerra clears it, so their program-aware paths depend
 * on inicia having run. NumeroJson marks amounts inside JSON strings and imprimeJson strips the
 * mark, so marked values print as numbers only through imprimeJson.
 */
#include "comum.hpp"

#include "shell/ambiente_sistema.hpp"
#include "shell/inicializacao.hpp"
#include "lifecycle/selecao_declaracao.hpp"
#include "painel/estado_painel.hpp"
#include "base/fim_programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "store/perfil.hpp"
#include "store/trata_erro.hpp"
#include "verify/verificacao.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace velt::cli {

// A function-local static guarantees the registry exists before any registration lambda in the
// command files pushes into it, whatever the static initialization order.
std::vector<Registro>& comandos() {
    static std::vector<Registro> lista;
    return lista;
}

// The options bind to the selector's own fields, so the selector must outlive parsing.
// --declaracao passes through decimal(), which strips leading zeros.
void SeletorDeclaracao::adiciona(CLI::App& cmd) {
    cmd.add_option("--declaracao", declaracao, "Chave da declaração (In_Declaracao)")->transform(decimal());
    cmd.add_option("--cnpj", cnpj, "CNPJ da declaração (14 dígitos)");
    cmd.add_flag("--retificadora", retificadora, "Com --cnpj: a declaração retificadora");
    cmd.add_flag("--especial", especial, "Com --cnpj: a declaração de situação especial");
}

// A nonzero key takes precedence and must name a settled declaration. Otherwise --cnpj is
// required, and the retificadora and especial flags choose among that CNPJ's declarations. Not
// finding one is a refusal, not a usage error.
int64_t SeletorDeclaracao::resolve(Banco& banco) const {
    if (declaracao != 0) {
        if (!DeclaracaoLiquidada(banco, declaracao))
            throw Recusa(fmt::format("Declaração {} não encontrada.", declaracao));
        return declaracao;
    }
    if (cnpj.empty()) throw ErroDeUso("Informe --declaracao ou --cnpj.");
    if (auto chave = DeclaracaoDoCnpj(banco, cnpj, retificadora, especial)) return *chave;
    throw Recusa("Declaração do CNPJ " + cnpj + " não encontrada.");
}

namespace {
// Holds the running command's program so failure reporting after the command returns can still
// reach its messages and database.
std::shared_ptr<Programa>& programaDoComando() {
    static std::shared_ptr<Programa> p;
    return p;
}
}  // namespace

// Replaces any previously stored program, then links the panel only on a writable start, so
// read-only commands leave the declarations view untouched.
std::shared_ptr<Programa> inicia(const OpcoesGlobais& g, Interacao& ui, bool soLeitura) {
    OpcoesInicio o;
    o.soLeitura = soLeitura;
    if (!g.pasta.empty()) o.pasta = g.pasta;
    o.executavel = g.executavel;
    AmbienteSistemaPosix ambiente;
    programaDoComando() = IniciaPrograma(o, ui, ambiente);
    // the declarations view follows what every command does
    if (programaDoComando() && !soLeitura) LigaPainel(*programaDoComando());
    return programaDoComando();
}

// Returns the exception's own text when no program or no messages exist, or when formatting
// through the messages throws.
std::string textoDaFalha(const std::exception& ex) {
    const auto& p = programaDoComando();
    // only the database and the message texts are used: the command's interaction is gone
    if (!p || !p->mensagens) return ex.what();
    try {
        return TextoDaFalha(*p->mensagens, ex, p->banco.get());
    } catch (const std::exception&) {
        return ex.what();  // the messages could not be read: the failure's own text
    }
}

// Once a write failure has been shown, Recusado or SemResposta becomes Falha. Otherwise a
// Concluido or Recusado becomes Falha, with a note on stderr, when the stored program has shown
// any form failure. Every other code passes through unchanged.
int codigoDoFim(int codigo) {
    // a refusal or a cancel after a failed write is the write's failure
    if (FalhaDeGravacaoMostrada() && (codigo == CodigoSaida::Recusado || codigo == CodigoSaida::SemResposta))
        return CodigoSaida::Falha;
    const auto& p = programaDoComando();
    if ((codigo != CodigoSaida::Concluido && codigo != CodigoSaida::Recusado) || !p || p->falhasMostradas == 0)
        return codigo;
    std::cerr << "O comando não foi concluído: uma ficha não pôde ser lida ou calculada (veja a falha acima).\n";
    return CodigoSaida::Falha;
}

void encerra() { programaDoComando().reset(); }

// Only Recusado is reconsidered. A path that does not exist, or a regular file that cannot be
// opened, becomes Falha. Folders and other special files keep Recusado.
int codigoDaEntrada(const std::string& arquivo, int codigo) {
    if (codigo != CodigoSaida::Recusado) return codigo;
    // not a plain file (a folder, a FIFO, a device) is the rules' refusal; a FIFO is never opened
    std::error_code ec;
    const auto estado = std::filesystem::status(arquivo, ec);
    if (!std::filesystem::exists(estado)) return CodigoSaida::Falha;
    if (std::filesystem::is_regular_file(estado) && !std::ifstream(arquivo).good()) return CodigoSaida::Falha;
    return codigo;
}

// Strips leading zeros, so "007" becomes "7" and "000" becomes "0". An empty value stays empty,
// and this validator never rejects.
CLI::Validator decimal() {
    return CLI::Validator(
        [](std::string& v) {
            const auto primeiro = v.find_first_not_of('0');
            if (primeiro == std::string::npos) v = v.empty() ? v : "0";
            else v.erase(0, primeiro);
            return std::string();
        },
        "", "decimal");
}

// Rejects only the empty string.
CLI::Validator naoVazio() {
    return CLI::Validator([](std::string& v) { return v.empty() ? std::string("informe um nome (vazio).") : std::string(); },
                          "", "naoVazio");
}

namespace {
// An amount travels through the document as a string that starts with this
// private-use character (no text of a declaration holds it: they are
// Windows-1252) and leaves it as a bare number.
constexpr std::string_view kMarcaNumero = "\xEE\x80\x80";
}  // namespace

// The mark prefix makes imprimeJson print the amount unquoted, with the dot decimal from
// paraTextoPonto, e.g. 1234.5.
Json NumeroJson(Moeda valor) { return std::string(kMarcaNumero) + valor.paraTextoPonto(); }

// Blank text becomes null. Text that LeNumeroBR parses becomes a marked amount, and anything else
// stays a trimmed string.
Json NumeroExibidoJson(std::string_view texto) {
    const std::string_view t = Apara(texto);
    if (t.empty()) return nullptr;
    if (const auto valor = LeNumeroBR(t)) return NumeroJson(*valor);
    return std::string(t);
}

void imprimeJson(const Json& documento) {
    // Compact dump that replaces invalid UTF-8 instead of throwing.
    const std::string texto = documento.dump(-1, ' ', false, Json::error_handler_t::replace);
    // "<mark>1234.5" -> 1234.5
    const std::string marca = '"' + std::string(kMarcaNumero);
    std::string saida;
    saida.reserve(texto.size());
    size_t de = 0;
    // The closing quote is taken as the next '"' after the mark, which requires the numeric text
    // to hold no quote. Example: {"a":"<mark>12.5","b":1} becomes {"a":12.5,"b":1}.
    for (size_t em; (em = texto.find(marca, de)) != std::string::npos;) {
        const size_t inicio = em + marca.size();
        const size_t fim = texto.find('"', inicio);
        saida.append(texto, de, em - de);
        saida.append(texto, inicio, fim - inicio);
        de = fim + 1;
    }
    saida.append(texto, de);
    std::cout << saida << "\n";
}

// The profile is loaded into DeclaracaoAberta before verifying, so the verification works on the
// selected declaration. A negative item count means it did not finish, and the program ends.
DeclaracaoVerificada verificaSelecionada(Programa& p, Interacao& ui, const SeletorDeclaracao& seletor) {
    DeclaracaoVerificada r;
    r.chave = seletor.resolve(*p.banco);
    CarregaPerfil(p.DeclaracaoAberta, *p.banco, r.chave);
    ChamadorInteracao janela(ui);
    r.itens = VerificaDeclaracao(p, p.DeclaracaoAberta, janela);
    if (r.itens < 0) throw FimDoPrograma("A verificação não foi concluída.");
    return r;
}

}  // namespace velt::cli
