// Reads a GIFT file with gift-pegjs, a reader written apart from the program, and compares what it
// finds with what the program's reader found in the same file (its JSON on the command line):
// the same questions, the same answers, the same right answers. gift-pegjs collapses runs of
// spaces inside a text, as a browser shows it; the program keeps them as written: texts are
// compared with their spaces collapsed.
//
//   node compare.mjs FILE.gift PROGRAMS-READING.json
import fs from 'node:fs';
import gift from 'gift-pegjs';

const [file, programsJson] = process.argv.slice(2);
// Moodle drops a byte order mark before it reads a file; gift-pegjs leaves that to its caller.
const text = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');
const plain = (words) => words.replace(/\s+/g, ' ').trim();
const theirs = gift.parse(text)
    .filter((question) => question.type !== 'Category')
    .map((question) => ({
        type: question.type,
        text: plain(question.stem.text),
        answers: (question.choices ?? []).map((choice) => plain(choice.text.text)),
        right: (question.choices ?? []).map((choice) => choice.isCorrect || choice.weight === 100),
    }));
const ours = JSON.parse(fs.readFileSync(programsJson, 'utf8'));

const faults = [];
if (ours.faults?.length)
    faults.push(`the program refused the file: ${JSON.stringify(ours.faults)}`);
if (theirs.length !== ours.questions.length)
    faults.push(`gift-pegjs finds ${theirs.length} questions, the program ${ours.questions.length}`);
theirs.forEach((question, index) => {
    const mine = ours.questions[index];
    const where = `question ${index + 1}`;
    if (!mine)
        return;
    if (question.type !== 'MC')
        faults.push(`${where}: gift-pegjs reads a question of type ${question.type}, not one to choose an answer in`);
    if (question.text !== plain(mine.text))
        faults.push(`${where}: ${JSON.stringify(question.text)} read as ${JSON.stringify(mine.text)}`);
    if (JSON.stringify(question.answers) !== JSON.stringify(mine.answers.map(plain)))
        faults.push(`${where}: answers ${JSON.stringify(question.answers)} read as ${JSON.stringify(mine.answers)}`);
    const right = mine.answers.map((_, position) => mine.right.includes(position));
    if (JSON.stringify(question.right) !== JSON.stringify(right))
        faults.push(`${where}: right answers ${JSON.stringify(question.right)} read as ${JSON.stringify(right)}`);
});
if (faults.length) {
    console.error(`${file}:\n  ${faults.join('\n  ')}`);
    process.exit(1);
}
console.log(`${file}: ${theirs.length} questions read alike`);
