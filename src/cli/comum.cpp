#include "comum.hpp"

#include "shell/ambiente_sistema.hpp"
#include "shell/inicializacao.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace velt::cli {

std::vector<Registro>& comandos() {
    static std::vector<Registro> lista;
    return lista;
}

void SeletorDeclaracao::adiciona(CLI::App& cmd) {
    cmd.add_option("--declaracao", declaracao, "Chave da declaração (In_Declaracao)")->transform(decimal());
    cmd.add_option("--cnpj", cnpj, "CNPJ da declaração (14 dígitos)");
    cmd.add_flag("--retificadora", retificadora, "Com --cnpj: a declaração retificadora");
    cmd.add_flag("--especial", especial, "Com --cnpj: a declaração de situação especial");
}

int64_t SeletorDeclaracao::resolve(Banco& banco) const {
    if (declaracao != 0) {
        auto r = banco.consulta(
            "SELECT In_Declaracao FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0",
            declaracao);
        if (r.vazio()) throw Recusa(fmt::format("Declaração {} não encontrada.", declaracao));
        return declaracao;
    }
    if (cnpj.empty()) throw std::invalid_argument("Informe --declaracao ou --cnpj.");
    auto r = banco.consulta(
        "SELECT In_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_Retificadora = ? AND In_SituacaoDeclaracao = ? "
        "AND In_Operacao = 0 AND In_Decla_Excluida = 0 ORDER BY In_Declaracao",
        cnpj, std::string(retificadora ? "1" : "0"), std::string(especial ? "1" : "0"));
    if (r.vazio()) throw Recusa("Declaração do CNPJ " + cnpj + " não encontrada.");
    return inteiroDe(r.linhas[0][0]);
}

std::unique_ptr<Programa> inicia(const OpcoesGlobais& g, Interacao& ui, bool soLeitura) {
    OpcoesInicio o;
    o.soLeitura = soLeitura;
    if (!g.pasta.empty()) o.pasta = g.pasta;
    o.executavel = g.executavel;
    AmbienteSistemaPosix ambiente;
    return IniciaPrograma(o, ui, ambiente);
}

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

std::string json(const std::string& s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            default:
                if (c < 0x20) r += fmt::format("\\u{:04x}", c);
                else r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

}  // namespace velt::cli
