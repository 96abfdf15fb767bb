#include "apoio_fuzz.hpp"

#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "lifecycle/exclusao.hpp"
#include "store/banco.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace velt::fuzz {

void falha(const std::string& motivo) {
    std::fprintf(stderr, "FALHA: %s\n", motivo.c_str());
    std::abort();
}

fs::path gravaEntrada(const std::uint8_t* dados, std::size_t n, const std::string& nome) {
    static teste::PastaTemporaria rascunho(false);
    const fs::path arquivo = rascunho.caminho() / nome;
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(n));
    return arquivo;
}

void ProgramaFuzz::restauraBase() {
    if (base && !p->banco->consulta("SELECT 1 FROM DECLARACAO WHERE In_Declaracao = ?", base).vazio()) return;
    ui.respostaPadrao(Resposta::Sim);
    const auto r = LerDisquete(*p, ui, fs::path(VELT_FUZZ_CORPUS) / "importacao" / "completa.txt");
    LimpaErrosImportacao(*p->banco);
    ui.limpa();
    if (!r.importada) falha("a declaração base não foi importada");
    base = r.chave;
}

void ProgramaFuzz::confereELimpa() {
    Banco& b = *p->banco;
    if (!b.consulta("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0").vazio())
        falha("declaração em operação depois do fim da operação");
    auto integridade = b.prepara("PRAGMA quick_check");
    if (!integridade.executeStep() || integridade.getColumn(0).getString() != "ok") falha("banco corrompido");
    const auto outras = b.consulta("SELECT In_Declaracao FROM DECLARACAO WHERE In_Declaracao <> ?", base);
    for (std::size_t i = 0; i < outras.tamanho(); ++i) ExcluiDeclaracaoCiclo(*p, std::stoll(outras.texto(i, "In_Declaracao")));
    restauraBase();
    ui.limpa();
}

ProgramaFuzz& programa() {
    static ProgramaFuzz* f = [] {
        auto* novo = new ProgramaFuzz;
        novo->p = teste::iniciaEm(novo->pasta, novo->ui);
        // a scratch database: durability only costs executions here
        novo->p->banco->db().exec("PRAGMA synchronous = OFF");
        novo->p->banco->db().exec("PRAGMA journal_mode = MEMORY");
        novo->restauraBase();
        return novo;
    }();
    return *f;
}

}  // namespace velt::fuzz
