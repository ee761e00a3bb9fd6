-- A small sales database for trying Tarnlight: several tables, the common column types,
-- NULLs and empty texts, and a few rows the demonstration's destination will reject.
drop schema if exists sales cascade;
create schema sales;

create table sales.customers (
  id          integer primary key,
  name        varchar(60) not null,
  email       text,
  country     char(2),
  vip         boolean default false,
  credit      numeric(12,2),
  created_at  timestamp(6) default now()
);

create table sales.products (
  id          bigint primary key,
  sku         varchar(20) unique,
  title       text not null,
  price       numeric(10,2) not null,
  weight_kg   double precision,
  photo       bytea
);

create table sales.orders (
  id          bigint primary key,
  customer_id integer not null references sales.customers(id),
  ordered_on  date not null,
  shipped_at  timestamptz,
  note        text
);

create table sales.order_lines (
  order_id    bigint not null references sales.orders(id),
  line_no     smallint not null,
  product_id  bigint not null references sales.products(id),
  quantity    integer not null,
  unit_price  numeric(10,2) not null,
  primary key (order_id, line_no)
);

-- Monthly extracts of the same shape, for the many-tables-into-one session.
create table sales.returns_2024_01 (id int, order_id bigint, reason text, returned_on date);
create table sales.returns_2024_02 (id int, order_id bigint, reason text, returned_on date);

insert into sales.customers (id, name, email, country, vip, credit, created_at)
select g, 'Customer ' || g,
       case when g % 7 = 0 then null when g % 11 = 0 then '' else 'c' || g || '@example.com' end,
       (array['DE','FR','US','JP','BR'])[1 + g % 5], g % 3 = 0, round((g * 37.5)::numeric, 2),
       timestamp '2024-01-01 08:00:00' + g * interval '1 hour 7 minutes 3.25 seconds'
from generate_series(1, 200) g;
-- Names the demonstration's destination (varchar(20)) is too narrow for: rejected rows.
update sales.customers set name = 'A customer whose name is far too long for the target' where id in (13, 77, 150);

insert into sales.products (id, sku, title, price, weight_kg, photo)
select g, 'SKU-' || lpad(g::text, 5, '0'), 'Product ' || g || ' – ünïcödé', (g % 90) + 0.99, g / 7.0,
       case when g % 4 = 0 then decode('89504e470d0a1a0a00ff' || lpad(to_hex(g), 4, '0'), 'hex') end
from generate_series(1, 50) g;

insert into sales.orders (id, customer_id, ordered_on, shipped_at, note)
select g, 1 + g % 200, date '2024-01-01' + g % 120,
       case when g % 5 = 0 then null else timestamptz '2024-01-02 10:00:00+02' + g * interval '3 hours' end,
       case when g % 9 = 0 then 'Gift, wrap it' end
from generate_series(1, 500) g;

insert into sales.order_lines (order_id, line_no, product_id, quantity, unit_price)
select o, l, 1 + (o * l) % 50, 1 + (o + l) % 4, ((o * l) % 90) + 0.99
from generate_series(1, 500) o, generate_series(1, 3) l;

insert into sales.returns_2024_01 select g, g * 3, 'damaged', date '2024-01-10' + g % 20 from generate_series(1, 12) g;
insert into sales.returns_2024_02 select g, g * 5, 'wrong size', date '2024-02-05' + g % 20 from generate_series(1, 9) g;
