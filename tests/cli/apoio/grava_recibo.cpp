// The receipt file that the transmission leaves beside a delivered declaration,
// for the end-to-end tests: velt-teste-recibo FILE.DEC [--oito] [--multa MODEL MONTHS].
// --oito names it by the first eight characters of the declaration's name.
#include "decfile/arquivo_recibo.hpp"
#include "recibo_teste.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace velt;
    if (argc < 2) {
        std::cerr << "uso: velt-teste-recibo ARQUIVO.DEC [--oito] [--multa MODELO MESES]\n";
        return 2;
    }
    const std::filesystem::path dec = argv[1];
    const auto recibo = teste::ReciboDaDeclaracao(dec);
    if (!recibo) {
        std::cerr << dec << ": não é uma declaração gravada\n";
        return 1;
    }
    ArquivoRecibo r = *recibo;
    std::string nome = dec.stem().string();
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--oito") {
            nome = nome.substr(0, 8);
        } else if (a == "--multa" && i + 2 < argc) {
            DadosMulta m;
            m.modelo = argv[++i][0];
            m.mesesAtraso = std::stoi(argv[++i]);
            m.valorApurado = Moeda::deInteiro(200);  // 75 % is 150,00: the minimum applies
            m.indicadorReducao = '0';
            m.valorPagamento = Moeda::deInteiro(200);
            m.vencimento = "16062008";
            m.periodoApuracao = "15052008";
            m.prazoEntrega = "31052008";
            m.matriculaAuditor = "01234567";
            m.local = "SAO PAULO";
            m.nomeAuditor = "AUDITOR DE EXEMPLO";
            m.cargoAuditor = "AUDITOR-FISCAL";
            m.codigoUnidade = "0812300";
            m.codigoMunicipio = "7107";
            r.multa = m;
        }
    }
    GravaArquivoRecibo(dec.parent_path() / (nome + ".REC"), r);
    std::cout << (dec.parent_path() / (nome + ".REC")).string() << "\n";
    return 0;
}
