// Reads one number per line from standard input (11 digits: CPF, 14 digits:
// CNPJ) and prints "<number> <1|0>" per line, 1 when the independent validator
// accepts it.
import { createInterface } from 'node:readline';
import { cpf, cnpj } from 'cpf-cnpj-validator';

const linhas = createInterface({ input: process.stdin, crlfDelay: Infinity });
const saida = [];
for await (const linha of linhas) {
  const numero = linha.trim();
  if (numero === '') continue;
  let valido;
  if (numero.length === 11) valido = cpf.isValid(numero, true);
  else if (numero.length === 14) valido = cnpj.isValid(numero, true);
  else valido = false;
  saida.push(`${numero} ${valido ? 1 : 0}`);
}
process.stdout.write(saida.join('\n') + (saida.length ? '\n' : ''));
