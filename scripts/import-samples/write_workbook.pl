# A workbook from a second writer, Spreadsheet::WriteExcel: Chinese text,
# whole and fractional numbers, a date and an empty cell.
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new($ARGV[0]) or die "cannot write $ARGV[0]\n";
my $sheet = $book->add_worksheet('目录');
my $date = $book->add_format(num_format => 'yyyy-mm-dd');
$sheet->write_row(0, 0, ['流水号', '品名', '零售价', '日期']);
$sheet->write(1, 0, 8001);
$sheet->write_string(1, 1, '可口可乐');
$sheet->write(1, 2, 3.5);
$sheet->write_date_time(1, 3, '2023-12-31T', $date);
$sheet->write(2, 0, 8002);
$sheet->write_string(2, 1, '雪碧');
$sheet->write(2, 2, 120);
$book->close();
